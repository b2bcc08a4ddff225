#pragma once

#include <vector>

namespace titan {

class GameObject;
class Scene;
class Transform;

// The ten robot enemy kinds built from primitives, standing on their root's origin and facing +Z,
// before their table scale. Bipeds (straight or reverse-kneed) and one four-legged walker; every
// kind has its own frame, palette and guns. Joints are named for RobotEnemyAnimator:
//     Model/Hips, Model/Hips/ArmL, Model/Hips/ArmR, Model/Leg0..3, Model/LegN/Upper/Knee
class RobotEnemyModel {
public:
    struct Built {
        GameObject* model = nullptr;   // "Model", below the robot's root
        std::vector<Transform*> guns;  // gun points, one projectile each per volley
        GameObject* barrel = nullptr;  // the mini-gun's turning barrels, if any
        float height = 6.0f;           // model units
        float radius = 1.0f;           // of the body the capsule wraps
        float stride = 1.0f;           // metres covered by one walk cycle at scale 1
    };

    // kind 1 to 10; anything else reads as 1.
    static Built Build(Scene& scene, Transform* root, int kind);
    static const char* NameOf(int kind);
};

}  // namespace titan
