/*
 * Each LateUpdate takes one damped step from the present position towards WantedPosition, then
 * turns the object to LookPoint. velocity_ carries the motion from one step to the next, so it is
 * cleared wherever motion must begin from rest. Without a target, neither the step nor Snap does
 * anything.
 */
#include "kits/camera/SmoothFollow.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(SmoothFollow)

void SmoothFollow::Bind(ClassBinder<SmoothFollow>& b) {
    b.Field("target", &SmoothFollow::target)
        .Field("lookTarget", &SmoothFollow::lookTarget)
        .Field("offset", &SmoothFollow::offset)
        .Field("smoothTime", &SmoothFollow::smoothTime)
        .Property(
            "following", [](const SmoothFollow* f) { return f->following; }, &SmoothFollow::SetFollowing)
        .Op("Snap", &SmoothFollow::Snap);
}

void SmoothFollow::SetFollowing(bool on) {
    // Speed left from before the pause would carry into the first new step; a repeated call with
    // true keeps the current motion.
    if (on && !following) velocity_ = Vector3(0.0f);
    following = on;
}

Vector3 SmoothFollow::WantedPosition() const {
    const Transform* t = target.get();
    // TransformPoint applies the target's scale, so dividing first cancels it: at scale 2 an
    // offset of -12 becomes -6 and lands 12 units away.
    return t ? t->TransformPoint(offset / t->lossyScale()) : transform()->position();
}

Vector3 SmoothFollow::LookPoint() const {
    const Transform* look = lookTarget.get() ? lookTarget.get() : target.get();
    if (!look) return transform()->position() + transform()->forward();
    // Turned with the target: a point ahead stays ahead whichever way it faces.
    return look->position() + look->rotation() * lookOffset;
}

void SmoothFollow::Snap() {
    if (!target.get()) return;
    velocity_ = Vector3(0.0f);
    transform()->SetPosition(WantedPosition());
    transform()->LookAt(LookPoint());
}

void SmoothFollow::LateUpdate() {
    if (!following || !target.get()) return;
    Vector3 p = Mathf::SmoothDamp(transform()->position(), WantedPosition(), velocity_,
                                  std::max(smoothTime, 1e-3f), Mathf::kInfinity, Time::deltaTime());
    transform()->SetPosition(p);
    const Vector3 at = LookPoint();
    // A point the object stands on gives no direction to look in, so the old rotation stays.
    if (Mathf::Distance(at, p) > 1e-3f) transform()->LookAt(at);
}

}  // namespace titan
