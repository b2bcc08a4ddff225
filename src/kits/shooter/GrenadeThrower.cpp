/*
 * Manages one grenade from hand to flight. TakeGrenade creates it under the hand and keeps it in
 * held_; from there CancelGrenade destroys it, or ThrowGrenade detaches it and passes it the
 * result of ThrowVelocity. Once thrown, the grenade runs its own fuse and flight, and this
 * component just remembers it as the last one thrown. Arc predicts the path from a start point and
 * velocity, without touching any of that state.
 */
#include "kits/shooter/GrenadeThrower.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "kits/shooter/Grenade.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GrenadeThrower)

void GrenadeThrower::Bind(ClassBinder<GrenadeThrower>& b) {
    b.Field("grenadeTemplate", &GrenadeThrower::grenadeTemplate)
        .Field("throwSpeed", &GrenadeThrower::throwSpeed)
        .Field("throwLift", &GrenadeThrower::throwLift)
        .ReadOnly("holding", &GrenadeThrower::holding)
        .Op("TakeGrenade", &GrenadeThrower::TakeGrenade)
        .Op("CancelGrenade", &GrenadeThrower::CancelGrenade)
        .Op("ThrowGrenade", &GrenadeThrower::ThrowGrenade);
}

bool GrenadeThrower::TakeGrenade() {
    if (holding()) return false;
    Transform* at = hand.get() ? hand.get() : transform();
    Scene& scene = *gameObject()->scene();
    GameObject* g = nullptr;
    if (!grenadeTemplate.empty() && ObjectTemplates::Has(grenadeTemplate))
        g = scene.Instantiate(grenadeTemplate, at->position(), at->rotation(), at);
    // Reached when the template is unset or unknown, and also when instantiating it gave nothing.
    if (!g) {
        g = scene.CreateObject("Grenade", at);
        g->transform()->SetLocalScale(Vector3(0.5f));
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(PrimitiveType::Sphere);
        r->SetMaterial(Material::Create(Color(0.25f, 0.32f, 0.18f, 1.0f)));
    }
    // Puts the grenade exactly on the hand, whichever way it was created.
    g->transform()->SetLocalPosition(Vec3::zero);
    Grenade* grenade = g->GetComponent<Grenade>();
    if (!grenade) grenade = g->AddComponent<Grenade>();
    // The root of the hierarchy, so that the flight ignores the thrower's whole body and not just
    // this object.
    grenade->thrower = transform()->root()->gameObject();
    // An effect set in the grenade's own template wins over the thrower's.
    if (grenade->blastTemplate.empty()) grenade->blastTemplate = blastTemplate;
    held_ = grenade;
    return true;
}

bool GrenadeThrower::CancelGrenade() {
    Grenade* g = held_.get();
    if (!g) return false;
    held_ = nullptr;
    Destroy(g->gameObject());
    return true;
}

Vector3 GrenadeThrower::ThrowVelocity() const {
    const Transform* from = aim.get() ? aim.get() : transform();
    Vector3 forward = from->forward();
    Vector3 flat = Mathf::Normalized(Vector3(forward.x, 0.0f, forward.z));
    // Aiming straight up or down leaves no ground direction, so world forward stands in.
    if (glm::length(flat) < 1e-4f) flat = Vec3::forward;
    // Lift relative to the aim line, but never throw downwards into the feet.
    float pitch = glm::degrees(std::asin(Mathf::Clamp(forward.y, -1.0f, 1.0f)));
    // Level aim with the default lift gives 25 degrees, about 19.9 m/s forward and 9.3 up at speed
    // 22. Aiming straight down gives -65, which is raised to 5; aiming up at 70 gives 95, which is
    // cut to 80.
    float angle = glm::radians(Mathf::Clamp(pitch + throwLift, 5.0f, 80.0f));
    return (flat * std::cos(angle) + Vec3::up * std::sin(angle)) * throwSpeed;
}

bool GrenadeThrower::ThrowGrenade() {
    Grenade* g = held_.get();
    if (!g) return false;
    // Called while the grenade is still held, so holding() is true inside the hook.
    if (onThrowHook) onThrowHook(*this);
    held_ = nullptr;
    // Detached before the flight, so that the hand's movement no longer carries it.
    g->transform()->SetParent(nullptr, true);
    if (onExplodeHook)
        g->onExplodeHook = [self = Ref<GrenadeThrower>(this), hook = onExplodeHook](
                               Grenade&, const std::vector<GameObject*>& hurt) {
            if (GrenadeThrower* t = self.get()) hook(*t, hurt);
        };
    g->Throw(ThrowVelocity());
    lastThrown_ = g;
    return true;
}

// Evaluates start + v*t + g*t*t/2, with the first point at `from`; a count of zero or less gives
// no points. Grenade::Update adds gravity before each move, so the real flight falls slightly
// lower, by about 1.7% of the drop after one second at 60 frames.
std::vector<Vector3> GrenadeThrower::Arc(const Vector3& from, const Vector3& velocity, int count,
                                         float step) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        float t = step * static_cast<float>(i);
        points.push_back(from + velocity * t + 0.5f * Physics::gravity() * t * t);
    }
    return points;
}

}  // namespace titan
