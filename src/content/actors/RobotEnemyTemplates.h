#pragma once

#include <string>

namespace titan {

class GameObject;
class Scene;
class Transform;
class RobotEnemyTable;

// The robot enemies as object templates "RobotEnemy1" .. "RobotEnemy10" (kind k has `id` k - 1),
// each a model of its own on a character controller, with its gun points, health slider, animator
// and EnemyFireGrounded; their missiles, blasts and sounds; and the destructible "RobotEnemyCar"
// (EnemyFireGroundedRobot2) with its wreck. Tunable numbers come from data/levels/robots.json.
class RobotEnemyTemplates {
public:
    static constexpr int kKindCount = 10;
    static constexpr const char* kCar = "RobotEnemyCar";
    static constexpr const char* kCarWreck = "RobotEnemyCarWreck";
    static constexpr const char* kCarBlast = "RobotEnemyCarBlast";
    static constexpr const char* kMissileBurst = "RobotEnemyMissileBurst";
    static constexpr const char* kDeathBlast = "RobotEnemyDeathBlast";
    static constexpr const char* kVolleySound = "robot_enemy_volley";
    static constexpr const char* kMiniGunSound = "robot_enemy_minigun";
    static constexpr const char* kDeathSound = "robot_enemy_death";

    // "RobotEnemy<kind>" and its missile template "RobotEnemyMissile<kind>".
    static std::string NameOf(int kind);
    static std::string MissileOf(int kind);

    // Registers every template and sound (again after ObjectTemplates::Clear; safe to call twice).
    // A table that does not load is reported in the log and on screen, and the kinds keep their
    // built-in numbers.
    static void Register();
    static void Register(const RobotEnemyTable& table);

    static GameObject* Build(Scene& scene, Transform* parent, int kind, const RobotEnemyTable& table);
};

}  // namespace titan
