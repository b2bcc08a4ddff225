#pragma once

#include <string>

namespace titan {

class DroidTable;
class GameObject;
class Scene;
class Transform;

// The droids as object templates "DroidTurret1" .. "DroidWheeler3" (family, strength 1 to 3):
// a body tagged "DroidEnemy" with its rigid body, motor, weapon, DroidHealth and a health bar; its
// brain on the child "Brain" (trigger, animator, sight, idle and attack behaviours) and its
// proximity switch on the child "Activator". Each has a burning wreck "<name>Wreck"; launchers
// have a homing shot "<name>Shot" and its blast "<name>Blast". Numbers come from
// data/levels/droids.json.
//
// The brain, behaviours and motors are added by class name: a class this build does not have is
// left out with one log line, and the droid then stands asleep.
class DroidTemplates {
public:
    static constexpr const char* kHitSpark = "DroidHitSpark";
    static constexpr const char* kBrain = "Brain";
    static constexpr const char* kActivator = "Activator";

    // Family 0 turret, 1 hover, 2 wheeler (DroidTable::kFamilies order).
    static std::string NameOf(int family, int strength);
    static std::string WreckOf(int family, int strength);
    static std::string ShotOf(int family, int strength);
    static std::string BlastOf(int family, int strength);

    // Registers every template (again after ObjectTemplates::Clear; safe to call twice). A table
    // that does not load is reported in the log and on screen, and the droids keep built-in numbers.
    static void Register();
    static void Register(const DroidTable& table);

    static GameObject* Build(Scene& scene, Transform* parent, int family, int strength,
                             const DroidTable& table);
};

}  // namespace titan
