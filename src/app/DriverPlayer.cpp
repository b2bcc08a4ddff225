#include "app/DriverPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/DriverTarget.h"
#include "app/DriverValue.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "play/GameManager.h"

namespace titan {
namespace {

using Result = DriverPlayer::Result;
using Args = DriverPlayer::Args;

constexpr int kDirections = 16;
constexpr float kProbeHeight = 200.0f;

Result Fail(const Args& a, const std::string& detail) {
    std::string head = a[0];
    if (a.size() > 1) head += " " + a[1];
    return head + ": " + detail;
}

GameObject* Player() {
    if (GameManager* gm = GameManager::instance.get())
        if (GameObject* active = gm->activePlayer.get()) return active;
    return GameObject::FindWithTag("Player");
}

// The object a target names: an object, a component's object, or a transform's.
GameObject* ObjectOf(const std::string& target, std::string& error) {
    DriverTargetResult r = DriverTarget::Resolve(target);
    if (!r.ok) {
        error = r.error;
        return nullptr;
    }
    Object* o = r.value.AsObject();
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    error = "names no scene object";
    return nullptr;
}

std::optional<Vector3> Point(const Args& a, size_t first) {
    Vector3 p;
    for (int i = 0; i < 3; ++i) {
        auto v = DriverValue::ParseNumber(a[first + static_cast<size_t>(i)]);
        if (!v || !std::isfinite(*v)) return std::nullopt;
        p[i] = *v;
    }
    return p;
}

// How far the player's origin stands above its feet: for a character controller, from its
// capsule's lowest point up to the origin; else nothing.
float FeetBelowOrigin(const GameObject& player) {
    auto* controller = player.GetComponent<CharacterController>();
    return controller ? std::max(controller->height() * 0.5f - controller->center().y, 0.0f) : 0.0f;
}

// Where to aim at an object: the middle of its solid colliders (a soldier's chest, not its feet),
// else its position.
Vector3 AimPoint(const GameObject& target) {
    bool any = false;
    Vector3 lo(0.0f), hi(0.0f);
    for (const Collider* c : target.GetComponentsInChildren<Collider>()) {
        if (c->isTrigger() || !c->enabled()) continue;
        const Bounds b = c->bounds();
        lo = any ? glm::min(lo, b.min()) : b.min();
        hi = any ? glm::max(hi, b.max()) : b.max();
        any = true;
    }
    return any ? (lo + hi) * 0.5f : target.transform()->position();
}

// Turns the player about the vertical only, and the camera fully, towards `point`.
void Face(GameObject& player, const Vector3& point) {
    Transform* t = player.transform();
    Vector3 flat = point - t->position();
    flat.y = 0.0f;
    if (glm::length(flat) > 1e-4f) t->SetRotation(Mathf::LookRotation(glm::normalize(flat)));
    GameManager* gm = GameManager::instance.get();
    GameObject* cam = gm ? gm->MaineCamera.get() : nullptr;
    if (!cam) return;
    // An orbit camera keeps its own angles, so turn those; the crosshair then lies on the point. A
    // switched-off orbit (the scorpion's follow camera rules) is left alone: aiming it would throw
    // the camera to the robot's empty pivot.
    if (auto* orbit = cam->GetComponent<ThirdPersonCamera>(); orbit && orbit->isActiveAndEnabled())
        orbit->AimAt(point);
    else
        cam->transform()->LookAt(point);
}

bool IsOwn(const Collider* c, const GameObject& player, const GameObject& target) {
    for (const GameObject* o = c ? c->gameObject() : nullptr; o; o = o->parentObject())
        if (o == &player || o == &target) return true;
    return false;
}

// Ground under `xz` with room for the player: of the walkable surfaces there, the one nearest the
// target's own height (a street, not the roof above it), with nothing solid round it.
std::optional<Vector3> OpenGround(const Vector3& xz, const GameObject& player, const GameObject& target,
                                  std::string& blocker) {
    const float level = target.transform()->position().y;
    const Vector3 from(xz.x, level + kProbeHeight, xz.z);
    std::optional<Vector3> best;
    for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3(0.0f, -1.0f, 0.0f), kProbeHeight * 2.0f)) {
        if (hit.normal.y < 0.7f || IsOwn(hit.collider, player, target)) continue;  // walls, slopes
        if (!best || std::abs(hit.point.y - level) < std::abs(best->y - level)) best = hit.point;
    }
    if (!best) {
        blocker = "no walkable surface";
        return std::nullopt;
    }
    // Room for the player's capsule with a little margin (or a plain clearance without one),
    // checked at its foot and its head.
    float radius = DriverPlayer::kClearance;
    float tall = 2.0f * DriverPlayer::kClearance;
    if (auto* controller = player.GetComponent<CharacterController>()) {
        radius = controller->radius() + 0.25f;
        tall = std::max(controller->height(), 2.0f * radius);
    }
    for (float up : {radius + 0.1f, tall - radius + 0.1f})
        for (Collider* c : Physics::OverlapSphere(*best + Vector3(0.0f, up, 0.0f), radius, -1, false))
            if (!IsOwn(c, player, target)) {
                blocker = c->gameObject()->name();
                return std::nullopt;
            }
    return best;
}

}  // namespace

Result DriverPlayer::LookAt(Driver&, const Args& a) {
    GameObject* player = Player();
    if (!player) return Fail(a, "no active player");
    std::string error;
    GameObject* target = ObjectOf(a[1], error);
    if (!target) return Fail(a, error);
    Face(*player, AimPoint(*target));
    return std::nullopt;
}

Result DriverPlayer::Teleport(Driver&, const Args& a) {
    GameObject* player = Player();
    if (!player) return Fail(a, "no active player");
    auto p = Point(a, 1);
    if (!p) return Fail(a, "X Y Z must be numbers");
    player->transform()->SetPosition(*p);
    return std::nullopt;
}

Result DriverPlayer::TeleportTo(Driver&, const Args& a) {
    GameObject* player = Player();
    if (!player) return Fail(a, "no active player");
    std::string error;
    GameObject* target = ObjectOf(a[1], error);
    if (!target) return Fail(a, error);
    auto distance = DriverValue::ParseNumber(a[2]);
    if (!distance || !(*distance >= 0.0f) || *distance > 10000.0f)
        return Fail(a, "DISTANCE must be 0 to 10000 metres");
    const Vector3 centre = target->transform()->position();
    // Start on the side the player already stands, then go round.
    Vector3 away = player->transform()->position() - centre;
    away.y = 0.0f;
    const float start = glm::length(away) > 1e-3f ? std::atan2(away.z, away.x) : 0.0f;
    std::string blocker;
    for (int i = 0; i < kDirections; ++i) {
        const float angle = start + 6.2831853f * static_cast<float>(i) / kDirections;
        const Vector3 xz = centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * *distance;
        if (auto ground = OpenGround(xz, *player, *target, blocker)) {
            player->transform()->SetPosition(*ground + Vector3(0.0f, FeetBelowOrigin(*player), 0.0f));
            Face(*player, AimPoint(*target));
            return std::nullopt;
        }
    }
    return Fail(a, "no open ground " + a[2] + " m from it (last in the way: " + blocker + ")");
}

Result DriverPlayer::Spawn(Driver&, const Args& a) {
    auto p = Point(a, 2);
    if (!p) return Fail(a, "X Y Z must be numbers");
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return Fail(a, "no scene");
    if (!scene->Instantiate(a[1], *p, Quaternion(1.0f, 0.0f, 0.0f, 0.0f)))
        return Fail(a, "no template named " + a[1]);
    return std::nullopt;
}

}  // namespace titan
