/*
 * Turns the table's band for a level into soldiers in the scene. It picks the city position, works
 * out a spot for each soldier, snaps it to the navigation mesh where it can, overrides the
 * template's numbers with the band's, and gathers the soldiers under one squad object. With no
 * band, no city position or no places it returns an empty list and creates nothing.
 */
#include "content/actors/SoldierPlacement.h"

#include "actors/Enemy_Controller.h"
#include "actors/SoldierSquad.h"
#include "content/actors/SoldierLevels.h"
#include "content/actors/SoldierTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"

namespace titan {

std::vector<GameObject*> SoldierPlacement::Place(Scene& scene, int careerLevel,
                                                 const std::vector<Vector3>& cityPositions,
                                                 const SoldierLevels& table) {
    std::vector<GameObject*> placed;
    const SoldierLevels::Band* band = table.For(careerLevel);
    if (!band || cityPositions.empty() || table.places.empty()) return placed;
    if (!ObjectTemplates::Has(SoldierTemplate::kRifleman)) SoldierTemplate::Register();
    // With 3 positions, levels 1, 2, 3 and 4 use entries 0, 1, 2 and 0.
    const Vector3 anchor = cityPositions[static_cast<size_t>(careerLevel - 1) % cityPositions.size()];
    const int total = band->rifleman + band->gunner;
    std::vector<Vector3> offsets;
    for (int i = 0; i < total; ++i) {
        const bool gunner = i >= band->rifleman;
        // Past the listed spots, the list repeats one ring further out.
        const size_t spot = static_cast<size_t>(i) % table.places.size();
        // The integer division counts full passes through the list: with 4 places, i = 5 takes
        // place 1 at 1.5 times its offset, and i = 8 takes place 0 at twice.
        const float ring = 1.0f + 0.5f * static_cast<float>(static_cast<size_t>(i) / table.places.size());
        const Vector2 offset = table.places[spot] * ring;
        Vector3 at = anchor + Vector3(offset.x, 0.0f, offset.y);
        NavMeshHit hit;
        if (NavMesh::SamplePosition(at, hit, SoldierSquad::kSnapDistance, NavMesh::kAllAreas))
            at = hit.position;
        const Quaternion facing = SoldierSquad::FacingAnchor(anchor, at, kIdentityRotation);
        GameObject* soldier =
            scene.Instantiate(gunner ? SoldierTemplate::kGunner : SoldierTemplate::kRifleman, at, facing);
        if (!soldier) continue;
        if (auto* c = soldier->GetComponent<Enemy_Controller>()) {
            c->destroyPoints = gunner ? band->gunnerPoints : band->destroyPoints;
            c->range2 = band->range2;
            c->Walk_Time = band->Walk_Time;
            // Riflemen come first in the count, so gunners patrol only when patrolling exceeds the
            // number of riflemen.
            c->E_B = i < band->patrolling ? E_Behave::Walk : E_Behave::Chase;
            c->id = kFirstId + i;  // clear of the silent id
        }
        placed.push_back(soldier);
        // Measured after snapping, and pushed together with placed, so entry n of both belongs to
        // the same soldier even when an earlier one was skipped.
        offsets.push_back(at - anchor);
    }
    // One squad: it regroups near the player once the level has drawn the start point.
    GameObject* group = scene.CreateObject("Soldiers");
    auto* squad = group->AddComponent<SoldierSquad>();
    for (GameObject* soldier : placed)
        squad->soldiers.emplace_back(soldier);
    squad->offsets = std::move(offsets);
    squad->anchors = cityPositions;
    return placed;
}

}  // namespace titan
