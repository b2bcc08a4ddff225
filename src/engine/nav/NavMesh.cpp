/*
 * Static front for navigation queries: each call looks up the active scene's NavMeshWorld afresh
 * and passes the query on, failing if there is none.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"

namespace titan {
namespace {
// Null without a running engine or when the scene has no NavMeshWorld; looking it up does not
// cache it, so a scene change needs no notice here.
const NavMeshWorld* ActiveWorld() {
    Engine* engine = Engine::Current();
    return engine ? engine->scenes().active().FindExtension<NavMeshWorld>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    const NavMeshWorld* world = ActiveWorld();
    // Cleared before the world is checked, so a failed query never leaves the caller with an
    // earlier hit.
    hit = NavMeshHit{};
    return world && world->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    const NavMeshWorld* world = ActiveWorld();
    path.ClearCorners();
    return world && world->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    const NavMeshWorld* world = ActiveWorld();
    hit = NavMeshHit{};
    return world && world->Raycast(from, to, hit, areaMask);
}

}  // namespace titan
