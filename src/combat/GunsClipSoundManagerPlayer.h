#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

class AudioSource;

// The player's gun sound, one per round used up but never more often than its gate lets through:
// the stored time already holds one rate and the test adds another, so sounds come at least twice
// `fireRateSound` apart whatever the gun's own rate.
class GunsClipSoundManagerPlayer : public Component {
    TITAN_COMPONENT(GunsClipSoundManagerPlayer, Component)

public:
    static void Bind(ClassBinder<GunsClipSoundManagerPlayer>& b);

    static inline Ref<GunsClipSoundManagerPlayer> instance;
    static constexpr float kMiniGunSpin = 360.0f * 5.0f;  // degrees a second

    float nextFireTimeSound = 0.0f;
    float fireRateSound = 0.2f;
    Ref<AudioSource> sound;
    std::string gunSound;  // clip name
    Ref<GameObject> frontRotater;
    bool isMiniGun = false;

    void OnEnable() override;
    void soundPlay();
};

}  // namespace titan
