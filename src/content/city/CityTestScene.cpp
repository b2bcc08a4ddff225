/*
 * Assembles a scene around the city that CityBuilder makes. Its own work is one build step added
 * after the builder's, because it reads objects they create: the start position and the city map.
 * Within that step the robot is spawned before the minimap is looked up and filled, and the
 * developer camera comes last.
 */
#include "content/city/CityTestScene.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityMap.h"
#include "content/city/CityMinimap.h"
#include "content/city/CityTestView.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "kits/minimap/Minimap.h"

namespace titan {
namespace {

// Takes the first root that has a "CityPositions" child, and returns null when there is none or it
// is empty. Build then starts the robot at the origin, unrotated.
Transform* FirstPosition(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (Transform* points = root->transform()->Find("CityPositions"))
            return points->childCount() > 0 ? points->GetChild(0) : nullptr;
    return nullptr;
}

}  // namespace

void CityTestScene::Atmosphere(Scene& scene) {
    GameObject* sun = scene.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(1.0f, 0.95f, 0.86f, 1.0f);
    light->intensity = 1.05f;
    sun->transform()->SetRotation(Mathf::Euler(48.0f, -35.0f, 0.0f));
    RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.52f, 1.0f);
    RenderSettings::skyColor = Color(0.56f, 0.72f, 0.88f, 1.0f);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0.66f, 0.74f, 0.84f, 1.0f);
    // Fog is linear: none up to 140, half strength at 520 and full from 900 on.
    RenderSettings::fogStartDistance = 140.0f;
    RenderSettings::fogEndDistance = 900.0f;
}

void CityTestScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    CityBuilder::AddSteps(build);
    build.Step([&scene] {
        Atmosphere(scene);
        // The playable robot, with its own shoulder camera; the developer camera below takes
        // over only for the fixed views.
        Transform* start = FirstPosition(scene);
        PlayerRobotTemplate::Spawn(scene, start ? start->position() : Vec3::zero,
                                   start ? start->rotation() : kIdentityRotation, 0);
        // The scene is still being built, so look its roots up by hand.
        const CityMap* city = nullptr;
        Minimap* minimap = nullptr;
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (!city) city = root->GetComponent<CityMap>();
            if (!minimap && root->name() == "RobotHud") minimap = root->GetComponentInChildren<Minimap>(true);
        }
        // A missing map, plan or minimap just leaves the minimap unfilled.
        if (city && city->plan() && minimap) CityMinimap::Fill(*minimap, *city->plan());
        GameObject* cam = scene.CreateObject("Developer Camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->depth = 10.0f;
        camera->clearFlags = CameraClearFlags::Skybox;
        // Reaches past the 900 where the fog closes, and past the 620 height of the top-down view.
        camera->farClipPlane = 1500.0f;
        camera->nearClipPlane = 0.5f;
        // Applied at once, so with the default view of -1 the camera is switched off before Start
        // runs.
        cam->AddComponent<CityTestView>()->Apply();
    });
}

}  // namespace titan
