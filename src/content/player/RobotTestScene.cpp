/*
 * Fills a developer yard in one build step: sky and fog, ground and crossing roads, box buildings,
 * two dummies, the robot, then the enemies and droids. The robot is spawned before the enemy row
 * because the level's GameManager is handed it as the active player. One building table feeds both
 * the blocks and the minimap outlines, so the map matches the yard. The minimap is filled last,
 * once the spawn has put the robot's HUD in the scene.
 */
#include "content/player/RobotTestScene.h"

#include "actors/TargetDummy.h"
#include "content/actors/DroidTemplates.h"
#include "content/actors/RobotEnemyTemplates.h"
#include "content/city/CityTestScene.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "kits/minimap/Minimap.h"
#include "kits/shooter/CharacterHealth.h"
#include "play/GameManager.h"

namespace titan {
namespace {

// Scales the built-in cube, so `size` is in metres and `center` is the middle of the box, not its
// base. The collider gets no size of its own here and relies on the object's scale.
GameObject* Block(Scene& scene, const char* name, const Vector3& center, const Vector3& size,
                  const std::shared_ptr<Material>& material) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(center);
    o->transform()->SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(PrimitiveType::Cube);
    r->SetMaterial(material);
    o->AddComponent<BoxCollider>();
    return o;
}

struct Building {
    Vector3 center;
    Vector3 size;
    Color color;
};
// Each centre's y is half the height, which stands the box on the ground: one 24 high sits at 12.
constexpr Building kBuildings[] = {
    {{-30, 12, 40}, {16, 24, 16}, {0.55f, 0.6f, 0.68f, 1}},
    {{25, 8, 45}, {20, 16, 12}, {0.72f, 0.62f, 0.5f, 1}},
    {{45, 18, -10}, {14, 36, 14}, {0.5f, 0.55f, 0.5f, 1}},
    {{-45, 6, -25}, {18, 12, 22}, {0.7f, 0.5f, 0.45f, 1}},
    {{0, 4, -55}, {40, 8, 10}, {0.6f, 0.6f, 0.62f, 1}},
};

// `at` is the ground point. The root carries the tag, collider and health, while body and head are
// only pictures under it. The capsule is centred at half its 5.2 height, so it runs from the
// ground to the top of the head: 4.6 plus half of 1.2.
void Dummy(Scene& scene, const Vector3& at, const Color& color) {
    GameObject* d = scene.CreateObject("TargetDummy");
    d->SetTag("Enemy");
    d->transform()->SetPosition(at);
    auto paint = Material::Create(color);
    auto* body = scene.CreateObject("Body", d->transform());
    body->transform()->SetLocalPosition({0, 2, 0});
    body->transform()->SetLocalScale({1.6f, 2.0f, 1.6f});
    auto* r = body->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(PrimitiveType::Capsule);
    r->SetMaterial(paint);
    auto* headObject = scene.CreateObject("Head", d->transform());
    headObject->transform()->SetLocalPosition({0, 4.6f, 0});
    headObject->transform()->SetLocalScale(Vector3(1.2f));
    auto* hr = headObject->AddComponent<MeshRenderer>();
    hr->mesh = Mesh::Builtin(PrimitiveType::Sphere);
    hr->SetMaterial(Material::Create(Color(0.95f, 0.9f, 0.3f, 1.0f)));
    auto* shape = d->AddComponent<CapsuleCollider>();
    shape->SetCenter({0, 2.6f, 0});
    shape->SetRadius(0.9f);
    shape->SetHeight(5.2f);
    auto* health = d->AddComponent<CharacterHealth>();
    health->maxHealth = health->health = 200.0f;
    d->AddComponent<TargetDummy>();
}

// The ten robot enemy kinds in a row round the robot, facing the robot, and the destructible
// second kind on the road: they stride in and fire at the robot, which the level controller names
// as the active form.
void RobotRow(Scene& scene, GameObject* robot) {
    // One name stands in for the whole set: if the first kind is known, registration is skipped.
    if (!ObjectTemplates::Has(RobotEnemyTemplates::NameOf(1))) RobotEnemyTemplates::Register();
    GameObject* level = scene.CreateObject("Level");
    level->AddComponent<AudioSource>()->playOnAwake = false;
    auto* gm = level->AddComponent<GameManager>();
    gm->activePlayer = Ref<GameObject>(robot);
    // An arc 32 m out, clear of the buildings, the crate and the dummies, within the camera's view.
    for (int k = 1; k <= RobotEnemyTemplates::kKindCount; ++k) {
        // Spreads ten kinds evenly: k = 1 gives -48, k = 10 gives 48, about 10.7 degrees apart.
        // The 9 is the number of gaps and has to follow the kind count.
        const float angle = -48.0f + 96.0f * static_cast<float>(k - 1) / 9.0f;
        // Turning the offset (0, 0, -32) by the enemy's own facing sets it 32 m back along its
        // line of sight, so it looks at the origin. For k = 1 the yaw is 132 and the spot is about
        // (-23.8, 0, 21.4).
        const Quaternion facing = Mathf::Euler(0, angle + 180.0f, 0);
        scene.Instantiate(RobotEnemyTemplates::NameOf(k), facing * Vector3(0, 0, -32.0f), facing);
    }
    scene.Instantiate(RobotEnemyTemplates::kCar, {-20, 0, 9}, Mathf::Euler(0, 90, 0));
}

// The droid families, strengths side by side, in a row between the robot and the robot enemies,
// facing the robot: turrets in the middle, drones over the left, wheeled droids on the right.
void DroidRow(Scene& scene) {
    if (!ObjectTemplates::Has(DroidTemplates::NameOf(0, 1))) DroidTemplates::Register();
    const float familyX[] = {0.0f, -17.0f, 17.0f};
    for (int f = 0; f < 3; ++f)
        for (int s = 1; s <= 3; ++s) {
            // Strength 2 sits on the family's centre, with 1 and 3 at 5.5 m to either side. Family
            // 1, strength 3 lands at x = -17 + 5.5 = -11.5, y = 3.5.
            const Vector3 at(familyX[f] + 5.5f * static_cast<float>(s - 2), f == 1 ? 3.5f : 0.0f, 17.0f);
            scene.Instantiate(DroidTemplates::NameOf(f, s), at, Mathf::Euler(0, 180, 0));
        }
}

}  // namespace

void RobotTestScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    // The step holds the scene by reference, so the scene must outlive it.
    build.Step([&scene] {
        // Comes before the fog distances, so that the yard's own values are the ones left
        // standing.
        CityTestScene::Atmosphere(scene);
        // A small yard: the fog closes in sooner than over the city.
        RenderSettings::fogStartDistance = 80.0f;
        RenderSettings::fogEndDistance = 400.0f;

        auto ground = Material::Create(Color(0.42f, 0.46f, 0.4f, 1.0f));
        // One metre thick and centred half a metre down, which puts its top at y = 0.
        GameObject* floor = Block(scene, "Ground", {0, -0.5f, 0}, {200, 1, 200}, ground);
        floor->GetComponent<MeshRenderer>()->castShadows = false;
        auto road = Material::Create(Color(0.2f, 0.2f, 0.22f, 1.0f));
        // The roads are paint: with their colliders off, walkers stand on the ground below.
        Block(scene, "RoadNS", {0, 0.01f, 0}, {12, 0.02f, 200}, road)
            ->GetComponent<BoxCollider>()
            ->SetEnabled(false);
        // Centred 2 mm higher than the other road, so the two tops do not flicker where they
        // cross.
        Block(scene, "RoadEW", {0, 0.012f, 10}, {200, 0.02f, 12}, road)
            ->GetComponent<BoxCollider>()
            ->SetEnabled(false);
        for (const Building& b : kBuildings)
            Block(scene, "Building", b.center, b.size, Material::Create(b.color));
        Block(scene, "Crate", {12, 1.5f, 22}, {3, 3, 3}, Material::Create(Color(0.6f, 0.45f, 0.25f, 1.0f)));

        Dummy(scene, {-8, 0, 26}, Color(0.85f, 0.25f, 0.2f, 1.0f));
        Dummy(scene, {10, 0, 34}, Color(0.25f, 0.45f, 0.85f, 1.0f));

        GameObject* robot = PlayerRobotTemplate::Spawn(scene, {0, 0, 0}, kIdentityRotation, 0);
        RobotRow(scene, robot);
        DroidRow(scene);
        // The scene is still being built, so its objects are not found by name lookups yet.
        Minimap* minimap = nullptr;
        // Walks the scene's roots instead and keeps the first minimap found; without a robot the
        // map is left unset.
        if (robot)
            for (GameObject* root : scene.GetRootGameObjects())
                if (!minimap && root->name() == "RobotHud")
                    minimap = root->GetComponentInChildren<Minimap>(true);
        {
            if (minimap) {
                // Map points are (x, z) pairs. These repeat the two road blocks' lines and 12 m
                // width, and have to move with them.
                MinimapShape ns{
                    MinimapShape::Kind::Road, {{0, -100}, {0, 100}}, 12.0f, Color(0.3f, 0.3f, 0.32f, 1)};
                MinimapShape ew{
                    MinimapShape::Kind::Road, {{-100, 10}, {100, 10}}, 12.0f, Color(0.3f, 0.3f, 0.32f, 1)};
                // Replaces the whole list, so the buildings must be appended after it.
                minimap->shapes = {ns, ew};
                for (const Building& b : kBuildings) {
                    // Vector2's y holds world z. The first building, centred at (-30, 40) and 16
                    // by 16, gives lo (-38, 32) and hi (-22, 48).
                    Vector2 lo(b.center.x - b.size.x * 0.5f, b.center.z - b.size.z * 0.5f);
                    Vector2 hi(b.center.x + b.size.x * 0.5f, b.center.z + b.size.z * 0.5f);
                    // The corners go round the outline in order, so that its edges do not cross.
                    minimap->shapes.push_back({MinimapShape::Kind::Area,
                                               {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}},
                                               0.0f,
                                               Color(0.55f, 0.55f, 0.6f, 1)});
                }
            }
        }
    });
}

}  // namespace titan
