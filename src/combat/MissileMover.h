#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

// The player's missile: launched like the bullet; what it strikes, solid or trigger, takes the
// missile's damage, an optional effect bursts there, and the missile is gone, except that it flies
// on through the player's own "PlayerSphare" volume.
class MissileMover : public Component {
    TITAN_COMPONENT(MissileMover, Component)

public:
    static void Bind(ClassBinder<MissileMover>& b);

    static constexpr float kEffectSeconds = 1.0f;

    int Lifetime = 5;  // seconds
    float Speed = 80.0f;
    float damage = 10.0f;
    std::string collisionEffect;  // object template; none when empty

    bool spent() const { return spent_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Strike(bool trigger, GameObject* body, GameObject* colliderObject);

    bool spent_ = false;
};

}  // namespace titan
