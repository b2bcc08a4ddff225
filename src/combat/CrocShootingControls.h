#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace titan {

class Animator;
class AudioSource;
class CharacterController;

// The scorpion form's own controller: steers and walks it with the joystick, fires bullets and
// missiles from its tail while the fire buttons are held, shakes the scorpion camera on every shot
// and plays the swing attack. While the swing attack plays, nothing else is controlled.
class CrocShootingControls : public Component {
    TITAN_COMPONENT(CrocShootingControls, Component)

public:
    static void Bind(ClassBinder<CrocShootingControls>& b);

    // The scorpion's numbers, in one place.
    static constexpr float kWalkSpeed = 7.0f;       // metres per second at full "Vertical"
    static constexpr float kTurnRate = 30.0f;       // degrees per second at full "Horizontal"
    static constexpr float kModeThreeSpeed = 3.0f;  // Scorpian mode walks three times as fast
    static constexpr float kBulletShake = 0.1f;
    static constexpr float kMissileShake = 0.25f;
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kEffectSeconds = 1.0f;  // muzzle and swing effects
    static constexpr float kSwingSeconds = 0.6f;

    Ref<CharacterController> controller;  // its own, taken when it starts
    Ref<Animator> anim;                   // its own: "Walk", "Swing", "IDLE"
    Ref<GameObject> scorpionCam;          // carries the ShakeObject
    float speed = 150.0f;                 // used in mode 3 only; 3 when the level starts in mode 3
    float gravity = 10.0f;
    float missileRate = 0.5f;
    float nextFireTime = 0.0f;       // last missile plus missileRate
    float nextFireTimeSound = 0.0f;  // last bullet plus fireRateSound
    float fireRateSound = 0.2f;
    std::string player_Bullet;
    std::string missile;
    std::string bulletEffect;
    std::string missileEffect;
    std::string Particleforswing;
    std::vector<Ref<Transform>> bullets_spawnPoints;  // entry 0 is the muzzle of every shot
    Vector3 moveDirection{0.0f};
    std::vector<std::string> footAudio;  // right foot, left foot
    Ref<AudioSource> footAudioSource;
    bool swinganim = false;

    void FireBtn();
    void SwingPower();
    void off();
    void RightFoot();
    void LeftFoot();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Shake(float power);
    void Fire(const std::string& projectile, const std::string& effect);
    void Foot(size_t index);
};

}  // namespace titan
