#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace titan {

class Collider;

// A droid's shot: flies straight, arms after 1 m, and explodes on the first solid collider it
// touches, at the end of its life or of its range. It deals no damage itself; its explosion
// template carries whatever hurts. Pooled: switching it on launches it, it switches itself off.
class DroidProjectile : public Component {
    TITAN_COMPONENT(DroidProjectile, Component)

public:
    static void Bind(ClassBinder<DroidProjectile>& b);

    static constexpr float kArmingDistance = 1.0f;  // metres flown before it can hit anything

    float speed = 10.0f;
    float lifeTime = 0.5f;
    float dist = 10000.0f;  // maximum flight distance
    float radius = 1.0f;
    int ignoreLayers = 0;  // layer mask
    Ref<GameObject> particleEffect;
    std::string explosion;  // template
    float damageAmount = 5.0f;
    float forceAmount = 5.0f;

    float spawnTime = 0.0f;
    float distance = 0.0f;  // flown since launch
    bool collided = false;
    Ref<Collider> hitCollider;

    void OnEnable() override;
    void Update() override;

protected:
    // One frame of flight; adds to `distance`.
    virtual void Move();
    void Advance(float metres);

private:
    bool Touching();
    void Explode();
    void ShowBody(bool shown);
    Sequence ReturnWhenEffectEnds();
};

}  // namespace titan
