/*
 * Moves a group of soldiers, once, to a gathering point chosen by its distance from the player.
 * Update waits until a player transform can be found, ChooseAnchor picks a point by horizontal
 * distance, and Deploy places the soldiers around it. For each soldier OpenSpot looks for walkable
 * ground clear of buildings and FacingAnchor turns it inward. The deployed flag ends the per-frame
 * work.
 */
#include "actors/SoldierSquad.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/Physics.h"
#include "play/GameManager.h"
#include "world/WorldLayers.h"

namespace titan {

TITAN_DEFINE_COMPONENT(SoldierSquad)

void SoldierSquad::Bind(ClassBinder<SoldierSquad>& b) {
    b.Field("deployed", &SoldierSquad::deployed).Op("Deploy", &SoldierSquad::Deploy);
}

// Two winners are tracked in one pass: the best anchor outside kNearest, and the farthest of all
// as a fallback. With anchors 20, 40 and 60 m away, 20 is passed over, 40 scores 5 and 60 scores
// 15, so 40 wins. With only 10 and 20, the one at 20 is returned. A tie keeps the earlier index,
// and an empty list gives -1.
int SoldierSquad::ChooseAnchor(const std::vector<Vector3>& anchors, const Vector3& from) {
    int best = -1;
    float bestScore = 0.0f;
    int farthest = -1;
    float farthestDistance = -1.0f;
    for (size_t i = 0; i < anchors.size(); ++i) {
        Vector3 flat = anchors[i] - from;
        // Height is dropped, so an anchor on a hill or roof is judged by ground distance alone.
        flat.y = 0.0f;
        const float d = glm::length(flat);
        if (!std::isfinite(d)) continue;
        if (d > farthestDistance) {
            farthestDistance = d;
            farthest = static_cast<int>(i);
        }
        if (d < kNearest) continue;
        const float score = std::abs(d - kPreferred);
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best >= 0 ? best : farthest;
}

Vector3 SoldierSquad::OpenSpot(const Vector3& anchor, const Vector3& offset) {
    // The formation's place first, then the same distance turned round the anchor in steps.
    Vector3 first = anchor + offset;
    bool haveFirst = false;
    for (int turn = 0; turn < kTurns; ++turn) {
        // Eight turns make steps of 45 degrees; turn 0 leaves the offset as it is, so the
        // formation's own place is tried first.
        const Vector3 turned = Mathf::Euler(0.0f, 360.0f * static_cast<float>(turn) / kTurns, 0.0f) * offset;
        Vector3 at = anchor + turned;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(at, hit, kSnapDistance, NavMesh::kAllAreas)) continue;
        at = hit.position;
        // Remembers the first place that reached the navigation mesh. If no turn is clear of
        // buildings the soldier still gets walkable ground, and only when no sample succeeds does
        // the raw anchor plus offset come back.
        if (!haveFirst) {
            first = at;
            haveFirst = true;
        }
        const int walls = WorldLayers::Mask(WorldLayers::kBuildings);
        // The sphere's centre is raised by its own radius, so it rests on the spot instead of
        // reaching below it.
        if (Physics::OverlapSphere(at + Vec3::up * kWallClearance, kWallClearance, walls, false).empty())
            return at;
    }
    return first;
}

Quaternion SoldierSquad::FacingAnchor(const Vector3& anchor, const Vector3& at, const Quaternion& otherwise) {
    Vector3 look = anchor - at;
    look.y = 0.0f;
    return glm::length(look) > 0.01f ? Mathf::LookRotation(glm::normalize(look)) : otherwise;
}

void SoldierSquad::Deploy(int index) {
    // Set before the index check, so a squad without anchors stays where it is and does not search
    // again every frame.
    deployed = true;
    if (index < 0 || index >= static_cast<int>(anchors.size())) return;
    const Vector3 anchor = anchors[static_cast<size_t>(index)];
    // Stops at the shorter list: a soldier without an offset is not moved.
    for (size_t i = 0; i < soldiers.size() && i < offsets.size(); ++i) {
        GameObject* soldier = soldiers[i].get();
        if (!soldier) continue;
        const Vector3 at = OpenSpot(anchor, offsets[i]);
        const Quaternion facing = FacingAnchor(anchor, at, soldier->transform()->rotation());
        auto* agent = soldier->GetComponent<NavMeshAgent>();
        // An active agent is moved through Warp; the transform is set directly when there is no
        // usable agent or Warp refuses the spot.
        if (!agent || !agent->isActiveAndEnabled() || !agent->Warp(at)) soldier->transform()->SetPosition(at);
        soldier->transform()->SetRotation(facing);
    }
}

void SoldierSquad::Update() {
    if (deployed) return;
    Transform* from = player.get();
    if (!from)
        if (GameManager* gm = GameManager::instance.get())
            if (GameObject* active = gm->activePlayer.get()) from = active->transform();
    if (!from) return;  // the level has not put its player down yet
    Deploy(ChooseAnchor(anchors, from->position()));
}

}  // namespace titan
