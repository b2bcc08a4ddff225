#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class Rigidbody;

// The player's bullet (scorpion form and ring power): one push along its forward direction, then
// the first thing it strikes takes the bullet's damage and the bullet is gone. Each physics step it
// also looks ahead along its travel, so a fast bullet cannot skip through a thin wall between steps.
class PlayerBulletMover : public Component {
    TITAN_COMPONENT(PlayerBulletMover, Component)

public:
    static void Bind(ClassBinder<PlayerBulletMover>& b);

    int Lifetime = 3;      // seconds
    float Speed = 80.0f;   // impulse along forward
    float damage = 10.0f;  // for robot enemies

    bool spent() const { return spent_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnParticleCollision(GameObject& other) override;

private:
    void Strike(GameObject* body, GameObject* colliderObject);
    bool SweepBehind();

    bool spent_ = false;
    Vector3 sweptTo_{0.0f};  // the travel up to here has been checked
};

}  // namespace titan
