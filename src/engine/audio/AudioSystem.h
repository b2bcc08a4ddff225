#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace titan {

class AudioClip;
class AudioMixer;

// One play, as the silent back end (and every back end) records it.
struct AudioPlay {
    std::string clip;
    std::string source;  // name of the playing object
    float time = 0.0f;   // Time::unscaledTime at the play
};

// Audio output. With a device, voices go to the SDL mixer; without one (headless, tests, no sound
// card) the same calls are only recorded, so game code never asks which back end is running.
// Either way every play lands in the play log that tests and the automation driver read.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default output device when withDevice; falls back to silent (with a log line) when
    // there is none. Returns whether a device is open.
    bool Start(bool withDevice);
    void Shutdown();
    bool hasDevice() const { return device_ != 0; }
    static AudioSystem* Current();

    // Used by AudioSource. Returns a voice id (0 when nothing reaches a device).
    static uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop,
                         std::string_view sourceName);
    static void StopVoice(uint64_t voice);
    static void SetVoiceVolume(uint64_t voice, float volume);

    static constexpr size_t kMaxPlayLog = 1000;  // the newest plays
    static const std::vector<AudioPlay>& PlayLog();
    static uint64_t PlaysMade();                  // ever
    static size_t FirstPlaySince(uint64_t made);  // index in PlayLog() of the first after that count
    static bool WasPlayed(std::string_view clipName);
    static void ClearPlayLog();

private:
    static void Callback(void* self, uint8_t* stream, int length);

    std::unique_ptr<AudioMixer> mixer_;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace titan
