#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

// A robot enemy's missile: one push along its forward, then the first thing it strikes ends it.
// The player pays `damage` for a hit, and again when the struck form carries the shooter kit's
// health as well, so a hit on the robot costs twice the missile's damage.
class EnemyMissileMover : public Component {
    TITAN_COMPONENT(EnemyMissileMover, Component)

public:
    static void Bind(ClassBinder<EnemyMissileMover>& b);

    static constexpr float kEffectSeconds = 1.0f;
    static constexpr float kParticleDestroyDelay = 3.0f;

    int Lifetime = 5;  // seconds
    float Speed = 80.0f;
    float damage = 10.0f;
    std::string collisionEffect;  // object template; none when empty

    bool spent() const { return spent_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnParticleCollision(GameObject& other) override;

private:
    // The player's damage for one struck object; true when anything was paid.
    bool HurtPlayer(GameObject* other);
    void Burst();
    void Strike(GameObject* other);

    bool spent_ = false;
};

}  // namespace titan
