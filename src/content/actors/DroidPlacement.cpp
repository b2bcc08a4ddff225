/*
 * Turns a level's droid groups into scene objects on an outward spiral round the start point.
 * Place makes sure the templates exist, instantiates the droids under the group, moves a spot onto
 * the nav mesh when a sample is found and turns the droid to the start. The list it returns holds
 * just the droids that could be made.
 */
#include "content/actors/DroidPlacement.h"

#include <cmath>

#include "content/actors/DroidModel.h"
#include "content/actors/DroidTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"

namespace titan {

std::vector<GameObject*> DroidPlacement::Place(Scene& scene, Transform* group,
                                               const CreeperDroids::Level& level) {
    std::vector<GameObject*> placed;
    // A scene built after the templates were cleared (tests, a reload) registers them again.
    if (!ObjectTemplates::Has(DroidTemplates::NameOf(0, 1))) DroidTemplates::Register();
    const Vector3 origin = group ? group->position() : Vector3(0.0f);
    // Runs on across the groups, so a second group continues the spiral instead of landing on the
    // first. A droid that fails to instantiate still uses up its step.
    int i = 0;
    for (const CreeperDroids::Group& g : level.droids)
        for (int n = 0; n < g.count; ++n, ++i) {
            GameObject* droid = scene.Instantiate(DroidTemplates::NameOf(g.family, g.strength), origin,
                                                  kIdentityRotation, group);
            if (!droid) {
                Log::Error("DroidPlacement: no template " + DroidTemplates::NameOf(g.family, g.strength));
                continue;
            }
            // A golden-angle spiral: neighbours never stack, and every ring holds a few more.
            const float angle = static_cast<float>(i) * 137.5f;
            const float radius = kInnerRadius + kRingStep * std::sqrt(static_cast<float>(i));
            // Droid 0 aims for 16 m out at 0 degrees, droid 1 for 23 m at 137.5, droid 4 for 30 m
            // at 550, which is 190.
            Vector3 at = origin + Mathf::Euler(0, angle, 0) * Vector3(0, 0, radius);
            NavMeshHit hit;
            if (NavMesh::SamplePosition(at, hit, kSearch, NavMesh::kAllAreas)) at = hit.position;
            // Added after the snap, which would otherwise pull the drone back down to the ground.
            if (g.family == DroidModel::kHover) at.y += 3.5f;
            Vector3 toStart = origin - at;
            toStart.y = 0.0f;
            const Quaternion facing = glm::length(toStart) > 0.01f
                                          ? Mathf::LookRotation(glm::normalize(toStart))
                                          : kIdentityRotation;
            droid->transform()->SetPositionAndRotation(at, facing);
            placed.push_back(droid);
        }
    return placed;
}

}  // namespace titan
