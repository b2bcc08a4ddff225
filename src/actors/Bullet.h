#pragma once

#include <string>

#include "engine/core/Component.h"
#include "play/Tuning.h"

namespace titan {

// A soldier's round. It only lives if it is headed for the player: its first look down its path
// removes it when something else is in the way.
class Bullet : public Component {
    TITAN_COMPONENT(Bullet, Component)

public:
    static void Bind(ClassBinder<Bullet>& b);

    static constexpr float kLifetime = 1.5f;
    static constexpr float kLookAhead = 100.0f;
    // The built-in cost of a hit; a hit costs Tuning's soldierBullet, which data/tuning.json may change.
    static constexpr float kDamage = Tuning::Defaults().vitality.soldierBullet;

    std::string hitparticles;  // template spawned where it strikes the player

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Strike(GameObject& other);
    bool done_ = false;
};

}  // namespace titan
