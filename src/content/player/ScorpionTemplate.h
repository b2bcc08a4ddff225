#pragma once

namespace titan {

class GameObject;
class Scene;

// The player's scorpion form, switched off until a form switch brings it in: the model and its
// animator, the character controller, the player's volumes, its controls (CrocShootingControls,
// ScorpianSuperPower, AbilitiesHandler) with their projectile and effect templates, the laser on
// the tail and the rope line.
class ScorpionTemplate {
public:
    static constexpr const char* kName = "Scorpion Player";
    static constexpr const char* kBullet = "ScorpionBullet";
    static constexpr const char* kMissile = "ScorpionMissile";
    static constexpr const char* kMissileBurst = "ScorpionMissileBurst";
    static constexpr const char* kBulletMuzzle = "ScorpionMuzzle";
    static constexpr const char* kMissileMuzzle = "ScorpionMissileMuzzle";
    static constexpr const char* kSwingEffect = "ScorpionSwing";
    static constexpr const char* kBall = "ScorpionBall";
    static constexpr const char* kStepRight = "scorpionStepRight";
    static constexpr const char* kStepLeft = "scorpionStepLeft";
    static constexpr const char* kToScorpionSound = "transformToScorpion";
    static constexpr const char* kToRobotSound = "transformToRobot";
    static constexpr int kLayer = 10;  // the player's layer, which collects pickups

    // Templates and sounds (again after ObjectTemplates::Clear).
    static void Register();
    // Built switched off; `camera` is the player camera that follows and shakes.
    static GameObject* Build(Scene& scene, int skin, GameObject* camera);
};

}  // namespace titan
