#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

class AudioSource;

// An enemy gun's sound gate and mini-gun barrel. The stored time already holds one rate and the
// test adds another, so sounds come at least twice `fireRateSound` apart; each sound that passes
// also gives the barrel a turn.
class GunsClipSoundManager : public Component {
    TITAN_COMPONENT(GunsClipSoundManager, Component)

public:
    static void Bind(ClassBinder<GunsClipSoundManager>& b);

    static inline Ref<GunsClipSoundManager> instance;     // the most recently enabled
    static constexpr float kMiniGunSpin = 360.0f * 5.0f;  // degrees per second of frame time

    float nextFireTimeSound = 0.0f;
    float fireRateSound = 0.2f;
    Ref<AudioSource> sound;  // the level's gun source, taken when created
    std::string gunSound;    // clip name
    Ref<GameObject> frontRotater;
    bool isMiniGun = false;

    void Awake() override;
    void OnEnable() override;
    void soundPlay();
};

}  // namespace titan
