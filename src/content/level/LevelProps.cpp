/*
 * Builds level scenery out of primitives, with the name of a piece deciding its shape, size,
 * colour and behaviour. Make is the centre of it: LookOf picks the look, Piece creates the
 * objects, and reach markers and water get their trigger volumes on top. RegisterCreeperTemplates
 * stores one builder per level; when a builder runs, it hands LevelData::Apply a finder that calls
 * Make for the names in the data. Pieces come out switched off, and the builder then switches on
 * the reach markers among the objectives.
 */
#include "content/level/LevelProps.h"

#include <cmath>
#include <functional>

#include "content/actors/DroidPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "play/CreeperRobotActive.h"
#include "play/GameOverWater.h"
#include "play/LevelStats.h"
#include "world/WorldLayers.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

// The size does more than scale the mesh: Piece lifts the mesh by half of y, and WaterPool takes x
// and z for its trigger.
struct Look {
    PrimitiveType shape;
    Vector3 size;
    Color color;
};

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the rest of the name.
bool Starts(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

// Only the start of the name counts, so "Barricade" and "Barricade_2" look the same. A name that
// matches no prefix still gets a piece, a plain grey cube of size 2, so an unknown name in the
// data shows up in the level instead of failing.
Look LookOf(const std::string& name) {
    if (Starts(name, "Barricade"))
        return {PrimitiveType::Cube, {8.0f, 2.2f, 1.2f}, {0.85f, 0.55f, 0.15f, 1.0f}};
    if (Starts(name, "SniperNest"))
        return {PrimitiveType::Cylinder, {3.0f, 7.0f, 3.0f}, {0.35f, 0.38f, 0.30f, 1.0f}};
    if (Starts(name, "RocketPost"))
        return {PrimitiveType::Cube, {3.0f, 3.0f, 3.0f}, {0.55f, 0.20f, 0.18f, 1.0f}};
    if (Starts(name, "TankGate"))
        return {PrimitiveType::Cube, {14.0f, 6.0f, 2.0f}, {0.30f, 0.32f, 0.36f, 1.0f}};
    if (Starts(name, "FortressWall"))
        return {PrimitiveType::Cube, {30.0f, 9.0f, 3.0f}, {0.40f, 0.38f, 0.34f, 1.0f}};
    if (Starts(name, "ReachPoint"))
        return {PrimitiveType::Cylinder, {6.0f, 0.3f, 6.0f}, {1.0f, 0.85f, 0.25f, 1.0f}};
    if (Starts(name, "StaticBlast"))
        return {PrimitiveType::Cube, {3.0f, 3.0f, 3.0f}, {0.85f, 0.18f, 0.16f, 1.0f}};
    if (Starts(name, "Water"))
        return {PrimitiveType::Cube, {12.0f, 0.2f, 12.0f}, {0.16f, 0.38f, 0.62f, 1.0f}};
    if (Starts(name, "Showcase"))
        return {PrimitiveType::Cylinder, {2.0f, 1.0f, 2.0f}, {0.45f, 0.85f, 1.0f, 1.0f}};
    return {PrimitiveType::Cube, {2.0f, 2.0f, 2.0f}, {0.6f, 0.6f, 0.65f, 1.0f}};
}

// The root stays unscaled at ground level and the child "Mesh" carries the size, so colliders and
// children added to the root keep their own measurements. The mesh is lifted by half its height: a
// barricade 2.2 high sits 1.1 up, which puts the underside of a unit cube on the ground.
GameObject* Piece(Scene& scene, Transform* parent, const std::string& name, const Look& look) {
    GameObject* o = scene.CreateObject(name, parent);
    GameObject* mesh = scene.CreateObject("Mesh", o->transform());
    mesh->transform()->SetLocalPosition({0.0f, look.size.y * 0.5f, 0.0f});
    mesh->transform()->SetLocalScale(look.size);
    auto* r = mesh->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(look.shape);
    r->SetMaterial(Material::Create(look.color));
    return o;
}

// The marker's volume reaches well above the disc so a robot walking over it is inside; a beam
// shows it across the streets.
void ReachMarker(Scene& scene, GameObject* marker) {
    marker->SetTag(std::string(WorldTags::kReach));
    auto* volume = marker->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({6.0f, 6.0f, 6.0f});
    // A box 6 high centred at 3 runs from the ground to 6.
    volume->SetCenter({0.0f, 3.0f, 0.0f});
    GameObject* beam = scene.CreateObject("Beam", marker->transform());
    beam->transform()->SetLocalPosition({0.0f, 15.0f, 0.0f});
    beam->transform()->SetLocalScale({0.8f, 30.0f, 0.8f});
    auto* r = beam->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(PrimitiveType::Cylinder);
    auto glow = Material::Create(Color(1.0f, 0.85f, 0.25f, 0.6f));
    glow->unlit = true;
    r->SetMaterial(glow);
}

// A pool a player form can step into: its volume loses the level like the harbour.
void WaterPool(GameObject* pool, const Vector3& size) {
    pool->SetLayer(WorldLayers::kWater);
    auto* volume = pool->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    // The trigger is deeper than the drawn surface: 2 high and centred at 1, it covers 0 to 2
    // above the root, while the visible slab is only 0.2 thick.
    volume->SetSize({size.x, 2.0f, size.z});
    volume->SetCenter({0.0f, 1.0f, 0.0f});
    pool->AddComponent<GameOverWater>();
}

// A reach marker stands on walkable ground: the nearest point of the navigation mesh, when there
// is one, to where the layout put it.
void OntoWalkableGround(GameObject* marker) {
    constexpr float kSearch = 25.0f;
    NavMeshHit hit;
    Transform* t = marker->transform();
    // If no walkable point lies within the search distance, the marker stays where it was.
    if (NavMesh::SamplePosition(t->position(), hit, kSearch, NavMesh::kAllAreas))
        t->SetPosition(hit.position);
}

}  // namespace

GameObject* LevelProps::Make(Scene& scene, GameObject* layout, const std::string& name,
                             const std::vector<Ref<Transform>>& cityPositions) {
    Transform* parent = layout ? layout->transform() : nullptr;
    const Look look = LookOf(name);
    GameObject* o = Piece(scene, parent, name, look);
    // Behaviour follows LevelData::kReachPrefix while the look follows the literal in LookOf, so a
    // change to one prefix needs the other checked.
    if (Starts(name, std::string(LevelData::kReachPrefix).c_str())) ReachMarker(scene, o);
    if (Starts(name, "Water")) WaterPool(o, look.size);
    // Spread round a start point by the name, so a layout's pieces do not stack.
    const size_t h = std::hash<std::string>{}(name);
    // One hash gives both values: the remainder is an angle in degrees, turned into radians, and
    // the quotient picks a radius from 18 to 47. A hash of 1000 gives 280 degrees and 1000 / 360 =
    // 2, so radius 20 and an offset near (3.5, 0, -19.7). The same name lands on the same spot
    // within a run, but std::hash promises nothing between runs or between libraries.
    const float angle = static_cast<float>(h % 360) * 0.01745f;
    const float radius = 18.0f + static_cast<float>((h / 360) % 30);
    const Vector3 offset(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    // The first city position is a world point, so the piece is set in world space. With no usable
    // point the offset is local, round the layout itself; the Creeper templates take this path by
    // passing an empty list.
    if (!cityPositions.empty() && cityPositions[0])
        o->transform()->SetPosition(cityPositions[0]->position() + offset);
    else
        o->transform()->SetLocalPosition(offset);
    o->SetActive(false);
    return o;
}

// Offsets are local to the robot, so the parts move with it. All start switched off, and the map
// only refers to them: an entry already stored under a part's name is replaced.
void LevelProps::RobotParts(Scene& scene, Transform* robot, std::map<std::string, GameObject*>& named) {
    struct Part {
        const char* name;
        Vector3 at;
        Vector3 size;
        Color color;
    };
    const Part parts[] = {
        {"ShoulderCannon", {0.9f, 3.2f, 0.1f}, {0.3f, 0.3f, 1.1f}, {0.25f, 0.25f, 0.28f, 1.0f}},
        {"BackJets", {0.0f, 2.6f, -0.85f}, {0.9f, 0.5f, 0.3f}, {0.9f, 0.45f, 0.15f, 1.0f}},
        {"ChestPlate", {0.0f, 2.45f, 0.5f}, {1.1f, 0.6f, 0.12f}, {0.75f, 0.78f, 0.82f, 1.0f}},
        {"CrownAntenna", {0.0f, 3.85f, 0.0f}, {0.08f, 0.5f, 0.08f}, {0.9f, 0.2f, 0.2f, 1.0f}},
        {"ArmBlades", {-1.05f, 1.7f, 0.3f}, {0.08f, 0.25f, 1.0f}, {0.8f, 0.85f, 0.9f, 1.0f}},
        {"TailFins", {0.0f, 1.6f, -0.7f}, {0.6f, 0.5f, 0.08f}, {0.3f, 0.6f, 0.9f, 1.0f}},
    };
    for (const Part& p : parts) {
        GameObject* o = scene.CreateObject(p.name, robot);
        o->transform()->SetLocalPosition(p.at);
        o->transform()->SetLocalScale(p.size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(PrimitiveType::Cube);
        r->SetMaterial(Material::Create(p.color));
        o->SetActive(false);
        named[p.name] = o;
    }
}

// An orange ball at the top level of the scene, switched off until it is needed.
GameObject* LevelProps::Wreck(Scene& scene, const std::string& name) {
    GameObject* o =
        Piece(scene, nullptr, name, {PrimitiveType::Sphere, {6.0f, 6.0f, 6.0f}, {1.0f, 0.45f, 0.1f, 0.9f}});
    o->SetActive(false);
    return o;
}

// An empty holder with nothing to draw. It is switched off from the start, before anything is
// attached to it.
GameObject* LevelProps::Spawner(Scene& scene, const std::string& name) {
    GameObject* o = scene.CreateObject(name);
    o->SetActive(false);
    return o;
}

// Serves both as the key a template is registered under and as the name of the object it builds,
// for example "CreeperLevel7".
std::string LevelProps::CreeperTemplateName(int level) {
    return "CreeperLevel" + std::to_string(level);
}

// Nothing is built here, only registered. Each builder holds its own shared pointers, so the data
// lives as long as the templates do. `data` is dereferenced when a builder runs and must not be
// null, while `lineUps` may be.
void LevelProps::RegisterCreeperTemplates(std::shared_ptr<const LevelData::Creeper> data,
                                          std::shared_ptr<const CreeperDroids> lineUps) {
    for (int level = 1; level <= LevelData::kLevelCount; ++level) {
        ObjectTemplates::Register(CreeperTemplateName(level), [data, lineUps, level](Scene& scene,
                                                                                     Transform* parent) {
            GameObject* root = scene.CreateObject(CreeperTemplateName(level), parent);
            // Created before the finder adds any piece, which keeps the group at child 0. A level
            // past the end of the line-ups leaves it empty.
            GameObject* droids = scene.CreateObject("Droids", root->transform());
            droids->SetActive(false);
            // The droids wait switched off with their group until the landing is confirmed.
            if (lineUps && static_cast<size_t>(level) <= lineUps->levels.size())
                DroidPlacement::Place(scene, droids->transform(), lineUps->For(level));
            // This finder does not search: each request makes a new piece under the root. Asking
            // twice for one name would give two pieces on the same spot, since the name decides
            // the position.
            const LevelData::Finder find = [&scene, root](std::string_view name) {
                return Make(scene, root, std::string(name), {});
            };
            std::string error;
            const std::vector<Ref<GameObject>>* objectives = nullptr;
            // The level's descriptor decides which component carries the data. `objectives` points
            // into whichever was added, so the loop below serves both.
            if (LevelData::CreeperDescriptorFor(level) == LevelData::CreeperDescriptor::CreeperRobotActive) {
                auto* stats = root->AddComponent<CreeperRobotActive>();
                error = LevelData::Apply(*data, level, *stats, find);
                objectives = &stats->mainObjectives;
            } else {
                auto* stats = root->AddComponent<LevelStats>();
                error = LevelData::Apply(*data, level, *stats, find);
                objectives = &stats->mainObjectives;
            }
            // An error is logged and building goes on, so the template still returns a root with
            // whatever was applied.
            if (!error.empty()) Log::Error(error);
            // Reach markers are out from the start; the level's other objectives wait for its rules.
            for (const Ref<GameObject>& objective : *objectives) {
                if (!objective || objective->tag() != WorldTags::kReach) continue;
                // The marker is moved while still switched off, so it first appears at its final
                // place.
                OntoWalkableGround(objective.get());
                objective->SetActive(true);
            }
            return root;
        });
    }
}

}  // namespace titan
