#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace titan {

class AudioClip;

// One sound being played by the mixer.
struct AudioVoice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip samples
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// Mixes voices into interleaved float32 stereo. The game thread posts commands; the audio callback
// takes them in one short lock per buffer, so neither side waits on the other's work.
class AudioMixer {
public:
    explicit AudioMixer(int deviceRate = 48000) : deviceRate_(deviceRate) {}

    void SetDeviceRate(int rate) { deviceRate_ = rate; }
    int deviceRate() const { return deviceRate_; }

    // Game thread.
    uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    void Stop(uint64_t voice);
    void SetVolume(uint64_t voice, float volume);
    void StopAll();

    // Audio thread: fills `frames` stereo frames.
    void Render(float* stereo, int frames);
    int activeVoices() const { return static_cast<int>(voices_.size()); }  // audio thread only

    // The mixing itself: adds every voice into the buffer (which it clears first), clips the sum to
    // [-1, 1] and drops voices that reached their end.
    static void Mix(std::vector<AudioVoice>& voices, float* stereo, int frames, int deviceRate);

private:
    enum class CommandKind { Play, Stop, SetVolume, StopAll };
    struct Command {
        CommandKind kind;
        AudioVoice voice;
    };
    void Post(Command command);

    int deviceRate_;
    uint64_t nextId_ = 0;
    std::mutex mutex_;
    std::vector<Command> pending_;    // guarded by mutex_
    std::vector<Command> taken_;      // audio thread
    std::vector<AudioVoice> voices_;  // audio thread
};

}  // namespace titan
