#pragma once

namespace titan {

class GameObject;
class Scene;
class Transform;

// The soldier enemies as object templates: a figure of primitives with a rifle, a hit box, a
// noticing volume, a health bar above the head, an animator, a navigation agent and the
// controller; plus their bullet, sparks, muzzle flash and death blast.
class SoldierTemplate {
public:
    static constexpr const char* kRifleman = "Soldier";
    static constexpr const char* kGunner = "Soldier Gunner";  // heavier, fires from its animation too
    static constexpr const char* kBullet = "Soldier Bullet";
    static constexpr const char* kSpark = "Soldier Bullet Spark";
    static constexpr const char* kFlash = "Soldier Flash";
    static constexpr const char* kShotFlash = "Soldier Shot Flash";
    static constexpr const char* kBlast = "Soldier Death Blast";
    static constexpr const char* kShotSound = "soldier_shot";
    static constexpr const char* kHitSound = "soldier_hit";
    static constexpr const char* kDeathSound = "soldier_death";

    static constexpr float kHeight = 1.8f;
    static constexpr float kDetectRadius = 24.0f;  // the player is noticed within this

    // Registers the templates and their sounds (again after ObjectTemplates::Clear).
    static void Register();

    static GameObject* Build(Scene& scene, Transform* parent, const char* name, bool gunner);
};

}  // namespace titan
