#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class AudioClip;

// Plays clips at its object. isPlaying follows the clip's length in unscaled time on every back end,
// so game rules that wait for a sound to end behave the same headless and with a device.
class AudioSource : public Component {
    TITAN_COMPONENT(AudioSource, Component)
public:
    static void Bind(ClassBinder<AudioSource>& b);

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; also shortens or stretches the clip
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);  // from the clip library
    void Stop();
    bool isPlaying() const;

    std::string clipName() const;
    void SetClipName(const std::string& name);  // "" clears the clip

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float EffectiveVolume(float scale = 1.0f) const;
    float EffectivePitch() const;
    void PlayOneShotByName(std::string name) { PlayOneShot(std::string_view(name)); }

    uint64_t voice_ = 0;
    bool playing_ = false;
    float endTime_ = 0.0f;       // of the main clip, when not looping
    float oneShotsEnd_ = -1.0f;  // latest end of the one-shots
    std::vector<uint64_t> oneShotVoices_;
    float sentVolume_ = -1.0f;
};

}  // namespace titan
