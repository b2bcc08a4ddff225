#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

class Enemy_Controller;

// The soldier's gun: fires on its own timer whenever the player is within the soldier's range,
// whatever pose the soldier is in.
class ShootGun : public Component {
    TITAN_COMPONENT(ShootGun, Component)

public:
    static void Bind(ClassBinder<ShootGun>& b);

    static constexpr float kFirstShot = 2.0f;
    static constexpr float kShotPeriod = 1.0f;
    static constexpr float kShotForce = 2000.0f;

    Ref<Enemy_Controller> enemy_Controller;
    Ref<GameObject> Aim_Point;
    Ref<GameObject> Muzzle;
    std::string Bullet;  // template
    std::string Fire_Sound;
    bool isMac = false;  // set: bullets leave along the gun's forward axis; clear: against it

    void Awake() override;
    void Start() override;

    void Shoot();
    void MuzzleFlash();

private:
    void FindSoldier();
};

}  // namespace titan
