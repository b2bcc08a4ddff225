#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "kits/shooter/HitInfo.h"

namespace titan {

class Collider;

// A thrown grenade: flies a ballistic arc (bouncing off what it meets), explodes when its fuse
// runs out and sends "OnHit" to everything its blast reaches. With `lineOfSight` on, something
// solid between the blast and a target shields it.
class Grenade : public Component {
    TITAN_COMPONENT(Grenade, Component)

public:
    static void Bind(ClassBinder<Grenade>& b);

    float fuse = 2.5f;  // seconds from the throw
    float radius = 7.0f;
    float damage = 120.0f;  // at the centre, falling to half at the edge
    bool lineOfSight = true;
    int hitMask = -1;
    float bounce = 0.3f;
    Ref<GameObject> thrower;
    std::string blastTemplate;  // optional effect spawned where it explodes
    float blastLifetime = 1.5f;

    // Starts the fuse and the flight.
    void Throw(const Vector3& velocity);
    bool thrown() const { return thrown_; }
    bool exploded() const { return exploded_; }
    const Vector3& velocity() const { return velocity_; }
    void Explode();

    // Whether the blast at `center` reaches the collider (always true without line of sight).
    bool Reaches(const Vector3& center, Collider& target) const;

    // Game hook: right after the blast was dealt, with the objects it hurt.
    std::function<void(Grenade&, const std::vector<GameObject*>&)> onExplodeHook;

    void Update() override;

private:
    bool IsThrowerPart(const Transform* t) const;

    Vector3 velocity_{0.0f};
    float age_ = 0.0f;
    bool thrown_ = false;
    bool resting_ = false;
    bool exploded_ = false;
};

}  // namespace titan
