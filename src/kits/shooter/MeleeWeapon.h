#pragma once

#include <functional>

#include "engine/core/Types.h"
#include "kits/shooter/Weapon.h"

namespace titan {

// A swing. Without a strike volume, everything within `radius` of a point `reach` ahead of the
// owner is hit once with the kit's hit record. With one, the swing switches that volume on for
// `strikeTime` instead and its own contact components decide what is hurt (fists, blades that
// deal the game's damage). A swing pivot, when set, is turned `swingAngle` degrees about its
// local X axis and back over the swing: the arm that throws the punch.
class MeleeWeapon : public Weapon {
    TITAN_COMPONENT(MeleeWeapon, Weapon)

public:
    static void Bind(ClassBinder<MeleeWeapon>& b);

    MeleeWeapon() { slot = 7; }

    float damage = 50.0f;
    float reach = 2.5f;
    float height = 1.5f;  // above the owner's feet
    float radius = 1.5f;
    float cooldown = 0.6f;
    int hitMask = -1;

    Ref<GameObject> strikeVolume;
    float strikeTime = 0.25f;
    Ref<Transform> swingPivot;
    float swingAngle = -80.0f;

    // Game hook: at the start of every swing.
    std::function<void(MeleeWeapon&)> onSwingHook;

    bool Attack() override;
    bool swinging() const { return swingEnd_ > 0.0f; }
    int lastHitCount() const { return lastHitCount_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void EndSwing();
    void HitAround();

    float nextSwing_ = 0.0f;
    float swingStart_ = 0.0f;
    float swingEnd_ = 0.0f;
    Quaternion pivotRest_{1.0f, 0.0f, 0.0f, 0.0f};
    bool restTaken_ = false;
    int lastHitCount_ = 0;
};

}  // namespace titan
