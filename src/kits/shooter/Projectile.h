#pragma once

#include "engine/core/Component.h"
#include "kits/shooter/HitInfo.h"

namespace titan {

// The visible part of a shot: flies to where the shot's ray struck, hands over the hit there and
// removes itself.
class Projectile : public Component {
    TITAN_COMPONENT(Projectile, Component)

public:
    static void Bind(ClassBinder<Projectile>& b);

    float lifetime = 5.0f;

    void Launch(const HitInfo& hit, bool hasTarget, const Vector3& end, float speed);
    bool arrived() const { return arrived_; }

    void Update() override;

private:
    HitInfo hit_;
    bool hasTarget_ = false;
    bool arrived_ = false;
    Vector3 end_{0.0f};
    float speed_ = 100.0f;
    float age_ = 0.0f;
};

}  // namespace titan
