/*
 * Moves a shot's visible object toward a fixed end point and hands over the stored hit on arrival.
 * Launch sets up the flight, then Update advances it until arrival or timeout, and either one
 * destroys the object.
 */
#include "kits/shooter/Projectile.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Projectile)

void Projectile::Bind(ClassBinder<Projectile>& b) {
    b.Field("lifetime", &Projectile::lifetime).ReadOnly("arrived", &Projectile::arrived);
}

void Projectile::Launch(const HitInfo& hit, bool hasTarget, const Vector3& end, float speed) {
    hit_ = hit;
    hasTarget_ = hasTarget;
    end_ = end;
    // A zero or negative speed becomes 100, as the object would otherwise never close in on its
    // end point.
    speed_ = speed > 0.0f ? speed : 100.0f;
    age_ = 0.0f;
}

void Projectile::Update() {
    // Keeps the hit from being delivered twice if Update runs again after Destroy.
    if (arrived_) return;
    age_ += Time::deltaTime();
    Vector3 p = Mathf::MoveTowards(transform()->position(), end_, speed_ * Time::deltaTime());
    transform()->SetPosition(p);
    if (Mathf::Distance(p, end_) < 1e-3f) {
        arrived_ = true;
        if (hasTarget_) DeliverHit(hit_);
        Destroy(gameObject());
    } else if (age_ >= lifetime) {
        // Running out of lifetime ends the flight without delivering the hit.
        arrived_ = true;
        Destroy(gameObject());
    }
}

}  // namespace titan
