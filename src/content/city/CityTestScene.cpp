#include "content/city/CityTestScene.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityTestView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"

namespace titan {
namespace {

GameObject* Part(Scene& scene, Transform* parent, const char* name, PrimitiveType type, const Vector3& at,
                 const Vector3& scale, const std::shared_ptr<Material>& material) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(type);
    r->SetMaterial(material);
    return o;
}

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
    RenderSettings::fogStartDistance = 140.0f;
    RenderSettings::fogEndDistance = 900.0f;
}

// A plated stand-in with the player's name and tag: legs, torso, head and arms, 7 m tall.
GameObject* CityTestScene::PlaceRobot(Scene& scene) {
    GameObject* robot = scene.CreateObject("Robot Player");
    robot->SetTag("Player");
    auto armour = Material::Create(Color(1.0f), ProceduralTextures::Skin(128, Color(0.3f, 0.36f, 0.45f, 1.0f),
                                                                         Color(0.95f, 0.6f, 0.15f, 1.0f)));
    auto visor = Material::Create(Color(0.3f, 0.9f, 1.0f, 1.0f));
    visor->unlit = true;
    Transform* t = robot->transform();
    Part(scene, t, "LegLeft", PrimitiveType::Cube, {-0.8f, 1.5f, 0}, {0.9f, 3.0f, 1.0f}, armour);
    Part(scene, t, "LegRight", PrimitiveType::Cube, {0.8f, 1.5f, 0}, {0.9f, 3.0f, 1.0f}, armour);
    Part(scene, t, "Torso", PrimitiveType::Cube, {0, 4.2f, 0}, {3.0f, 2.6f, 1.8f}, armour);
    Part(scene, t, "ArmLeft", PrimitiveType::Cube, {-2.0f, 4.0f, 0}, {0.8f, 2.8f, 0.8f}, armour);
    Part(scene, t, "ArmRight", PrimitiveType::Cube, {2.0f, 4.0f, 0}, {0.8f, 2.8f, 0.8f}, armour);
    GameObject* head = Part(scene, t, "head", PrimitiveType::Cube, {0, 6.2f, 0}, {1.4f, 1.2f, 1.4f}, armour);
    head->SetTag("head");
    Part(scene, t, "Visor", PrimitiveType::Cube, {0, 6.3f, 0.68f}, {1.1f, 0.3f, 0.1f}, visor);
    auto* body = robot->AddComponent<CapsuleCollider>();
    body->SetCenter({0.0f, 3.5f, 0.0f});
    body->SetRadius(1.6f);
    body->SetHeight(7.0f);
    if (Transform* start = FirstPosition(scene))
        t->SetPositionAndRotation(start->position(), start->rotation());
    return robot;
}

void CityTestScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    CityBuilder::AddSteps(build);
    build.Step([&scene] {
        Atmosphere(scene);
        PlaceRobot(scene);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::Skybox;
        camera->farClipPlane = 1500.0f;
        camera->nearClipPlane = 0.5f;
        cam->AddComponent<CityTestView>()->Apply();
    });
}

}  // namespace titan
