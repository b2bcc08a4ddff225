/*
 * Builds the render meshes, colliders, navigation sources and marker points of the city from a
 * generated plan. Assembler first collects roads, blocks, buildings and outskirts as quads in two
 * CityGeometry collectors, then turns those into chunk objects and adds ground, boundary and water
 * on their own. What is drawn and what collides are therefore separate, so a change to a
 * building's shape has to reach both. Build runs all of this under one root object, and the
 * navigation mesh is made afterwards from the sources that the colliders left in the scene.
 */
#include "content/city/CityBuilder.h"

#include <memory>
#include <string>

#include "content/city/CityGeometry.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMap.h"
#include "content/city/CityMaterials.h"
#include "content/city/CityProps.h"
#include "content/city/RoadNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSurface.h"
#include "world/CityStaticBatch.h"
#include "world/WorldLayers.h"

namespace titan {
namespace {

using S = CityMaterials::Surface;

// Works for the length of one Run call. It keeps references to the scene, plan and materials, so
// all three must outlive it.
class Assembler {
public:
    // The far collector spans 1400 by 900 m with a chunk size of 1400, which gives a single chunk:
    // the whole backdrop becomes one mesh, while the city proper is split every 160 m.
    Assembler(Scene& scene, const CityPlan& plan, const CityMaterials& materials)
        : scene_(scene),
          plan_(plan),
          m_(materials),
          geo_(plan.land, 160.0f, CityMaterials::kSurfaceCount),
          far_({{-700.0f, -200.0f}, {700.0f, 700.0f}}, 1400.0f, CityMaterials::kSurfaceCount) {}

    // The order matters in two places. The root must be set before any step that creates objects,
    // and Meshes must follow the five steps that add quads, because it drains both collectors.
    void Run(GameObject* root) {
        root_ = root;
        Roads();
        Blocks();
        Edges();
        Buildings();
        Outskirts();
        Meshes();
        Ground();
        Water();
    }

private:
    GameObject* Create(const std::string& name, GameObject* parent, int layer) {
        GameObject* o = scene_.CreateObject(name, parent->transform());
        o->SetLayer(layer);
        return o;
    }

    // The center is local to the object, and calling this repeatedly stacks several boxes on one
    // object. Ground passes area 0, buildings -1 and the boundary walls -2.
    static void Solid(GameObject* o, const Vector3& center, const Vector3& size, int area) {
        auto* box = o->AddComponent<BoxCollider>();
        box->SetCenter(center);
        box->SetSize(size);
        if (area == -2) return;  // collides, but the navigation mesh ignores it
        auto* source = o->AddComponent<NavMeshSource>();
        source->center = center;
        source->size = size;
        source->area = area;
    }

    // Lane-marked stretches between junctions, plain asphalt squares where roads cross, zebra
    // crossings on every arm.
    void Roads() {
        // Each stretch stops half a road width short of the junction centres, leaving a square
        // hole that the asphalt top fills at the same height, so the two never overlap.
        const float h = plan_.halfRoad();
        const auto& xs = plan_.roadsX;
        const auto& zs = plan_.roadsZ;
        for (float x : xs)
            for (size_t j = 0; j + 1 < zs.size(); ++j)
                geo_.AddStrip(S::kRoad, {{x - h, zs[j] + h}, {x + h, zs[j + 1] - h}}, 0.02f, true,
                              plan_.roadWidth);
        for (float z : zs)
            for (size_t i = 0; i + 1 < xs.size(); ++i)
                geo_.AddStrip(S::kRoad, {{xs[i] + h, z - h}, {xs[i + 1] - h, z + h}}, 0.02f, false,
                              plan_.roadWidth);
        for (size_t i = 0; i < xs.size(); ++i)
            for (size_t j = 0; j < zs.size(); ++j) {
                const float x = xs[i], z = zs[j];
                geo_.AddTop(S::kAsphalt, {{x - h, z - h}, {x + h, z + h}}, 0.02f, 8.0f);
                for (float s : {-1.0f, 1.0f}) {
                    // An arm exists only where the grid continues: the first and last roads get no
                    // crossing on their outer side. The zebra's centre lies 2 m beyond the
                    // junction edge and it is 3 m long, so it covers 0.5 to 3.5 m from that edge.
                    if (s < 0 ? j > 0 : j + 1 < zs.size()) Zebra({x, z + s * (h + 2.0f)}, true);
                    if (s < 0 ? i > 0 : i + 1 < xs.size()) Zebra({x + s * (h + 2.0f), z}, false);
                }
            }
    }

    // Stripes lying along the road, side by side across it.
    void Zebra(Vector2 at, bool roadAlongZ) {
        // Stripes are 0.7 m wide at a 1.4 m pitch. With a half road of 7 m, h is 6.2 and t runs
        // from -6.2 to 5.0, giving nine stripes, the last ending at 5.7. The 0.8 m margin keeps
        // even a late last stripe on the road.
        const float h = plan_.halfRoad() - 0.8f;
        for (float t = -h; t < h - 0.3f; t += 1.4f) {
            const CityRect r = roadAlongZ ? CityRect{{at.x + t, at.y - 1.5f}, {at.x + t + 0.7f, at.y + 1.5f}}
                                          : CityRect{{at.x - 1.5f, at.y + t}, {at.x + 1.5f, at.y + t + 0.7f}};
            // Raised 0.015 above the road surface so that the two do not flicker in the same
            // plane.
            geo_.AddTop(S::kMarking, r, 0.035f, 4.0f);
        }
    }

    void Blocks() {
        for (const BlockPlan& b : plan_.blocks) {
            const Vector2 c = b.area.center(), size = b.area.size();
            // The pavement slab covers the whole block and its top is at 0.15. Every surface laid
            // on it below must be higher than that to be seen.
            geo_.AddBox(S::kPavement, S::kPavement, {c.x, 0.075f, c.y}, {size.x, 0.15f, size.y}, Color(1.0f),
                        {2.0f, 2.0f}, 4.0f);
            const CityRect inner = b.area.Inset(plan_.pavementWidth);
            const Vector2 ic = inner.center();
            switch (b.kind) {
                // The layers rise in small steps where they overlap: grass at 0.2, the two
                // crossing paths at 0.21 and 0.215, the central square at 0.22. Giving two of them
                // the same height would make them flicker where they meet.
                case BlockKind::Park:
                    geo_.AddTop(S::kGrass, inner, 0.2f, 6.0f);
                    geo_.AddTop(S::kPavement, {{ic.x - 2.0f, inner.min.y}, {ic.x + 2.0f, inner.max.y}}, 0.21f,
                                4.0f);
                    geo_.AddTop(S::kPavement, {{inner.min.x, ic.y - 2.0f}, {inner.max.x, ic.y + 2.0f}},
                                0.215f, 4.0f);
                    geo_.AddTop(S::kQuay, {ic - Vector2(14.0f), ic + Vector2(14.0f)}, 0.22f, 3.0f);
                    break;
                case BlockKind::Plaza:
                    geo_.AddTop(S::kQuay, inner, 0.16f, 3.0f);
                    break;
                case BlockKind::Landmark:
                    geo_.AddTop(S::kGrass, inner, 0.2f, 6.0f);
                    geo_.AddTop(S::kQuay, {ic - Vector2(26.0f), ic + Vector2(26.0f)}, 0.21f, 3.0f);
                    break;
                case BlockKind::Buildings:
                    break;
            }
        }
    }

    // Grass verges outside the ring road, the harbour promenade and its quay wall.
    void Edges() {
        const float h = plan_.halfRoad();
        const CityRect land = plan_.land;
        const float west = plan_.roadsX.front() - h, east = plan_.roadsX.back() + h;
        const float south = plan_.roadsZ.front() - h, north = plan_.roadsZ.back() + h;
        geo_.AddTop(S::kGrass, {{land.min.x, south}, {west, land.max.y}}, 0.1f, 6.0f);
        geo_.AddTop(S::kGrass, {{east, south}, {land.max.x, land.max.y}}, 0.1f, 6.0f);
        geo_.AddTop(S::kGrass, {{west, north}, {east, land.max.y}}, 0.1f, 6.0f);
        const Vector2 pc((land.min.x + land.max.x) * 0.5f, (land.min.y + south) * 0.5f);
        // The box reaches from y = -5.95 up to 0.15, level with the block pavements, so one box
        // serves as both promenade floor and quay wall.
        geo_.AddBox(S::kQuay, S::kQuay, {pc.x, -2.9f, pc.y}, {land.size().x, 6.1f, south - land.min.y},
                    Color(1.0f), {3.0f, 3.0f}, 3.0f, -6.0f);
    }

    void Buildings() {
        GameObject* group = Create("Buildings", root_, WorldLayers::kBuildings);
        const Vector2 tile = CityMaterials::FacadeTile();
        // The roof details draw from their own number sequence, started from the plan's seed, so
        // the same plan gives the same roofs.
        uint32_t hash = plan_.seed * 2654435761u;
        for (size_t i = 0; i < plan_.buildings.size(); ++i) {
            const BuildingPlan& b = plan_.buildings[i];
            const Vector2 c = b.lot.center();
            GameObject* o = Create("Building " + std::to_string(i), group, WorldLayers::kBuildings);
            o->transform()->SetPosition({c.x, 0.0f, c.y});
            for (const BuildingPart& p : b.parts) {
                // The part's bottom height is passed as the texture offset, so the facade pattern
                // runs on unbroken from one stacked part to the next.
                geo_.AddBox(S::kFacade0 + b.style, S::kRoof, p.center, p.size, b.tint, tile, 6.0f,
                            p.center.y - p.size.y * 0.5f);
                // Part centres are in city coordinates while the object stands at the lot centre,
                // so x and z are made local. The height needs no change because the object is at y
                // = 0.
                Solid(o, p.center - Vector3(c.x, 0.0f, c.y), p.size, -1);
            }
            // A plant room or water tank on the highest roof.
            const BuildingPart& top = b.parts.back();
            // Advanced for every building, even one whose roof is too small for a box, so that a
            // changed roof size does not shift the details of later buildings.
            hash = hash * 1664525u + 1013904223u;
            if (top.size.x > 10.0f && top.size.z > 10.0f) {
                // The top three bits give 0 to 7, so the width is 3 to 10 m, capped at 40% of the
                // roof. On a 12 m roof a draw of 5 asks for 8 m and gets 4.8.
                const float w = std::min(3.0f + static_cast<float>(hash >> 29), top.size.x * 0.4f);
                const float d = std::min(3.0f + static_cast<float>((hash >> 24) & 7u), top.size.z * 0.4f);
                // The shift is at most 2.1 m either way. On a 10 m roof the box's half width is at
                // most 2 m, so it reaches 4.1 m from the centre and stays inside the 5 m edge.
                const Vector3 at(top.center.x + (static_cast<float>((hash >> 8) & 7u) - 3.5f) * 0.6f,
                                 top.top() + 1.5f,
                                 top.center.z + (static_cast<float>((hash >> 4) & 7u) - 3.5f) * 0.6f);
                geo_.AddBox(S::kRoof, S::kRoof, at, {w, 3.0f, d}, b.tint, {4.0f, 4.0f}, 4.0f);
            }
        }
    }

    // Beyond the boundary: grass and a ring of low-detail blocks, so the city does not end in a void.
    void Outskirts() {
        const CityRect land = plan_.land;
        // These three sheets lie outside the land on its west, east and north sides. They and the
        // blocks are drawn only and get no colliders.
        far_.AddTop(S::kGrass, {{-700.0f, land.min.y}, {land.min.x, 700.0f}}, 0.0f, 12.0f);
        far_.AddTop(S::kGrass, {{land.max.x, land.min.y}, {700.0f, 700.0f}}, 0.0f, 12.0f);
        far_.AddTop(S::kGrass, {{land.min.x, land.max.y}, {land.max.x, 700.0f}}, 0.0f, 12.0f);
        uint32_t hash = plan_.seed ^ 0x9e3779b9u;
        // Keeps the upper 24 bits and divides by 2^24. A float holds 24 bits exactly, so the
        // result is at least 0 and always below 1.
        auto next = [&hash] {
            hash = hash * 1664525u + 1013904223u;
            return static_cast<float>(hash >> 8) / 16777216.0f;
        };
        // All blocks share one sequence, so an extra draw here changes every block after it.
        // Heights snap to multiples of 3.5 m: a draw of 0.33 gives 37.1, which becomes 38.5. The
        // footprint sides are 21, 28, 35 or 42 m.
        auto block = [&](Vector2 at) {
            const float hgt = std::round((14.0f + next() * 70.0f) / 3.5f) * 3.5f;
            const Vector3 size(21.0f + std::round(next() * 3.0f) * 7.0f, hgt,
                               21.0f + std::round(next() * 3.0f) * 7.0f);
            // The factor stays just under 5, so the truncated style is 0 to 4.
            const int style = static_cast<int>(next() * 4.99f);
            far_.AddBox(S::kFacade0 + style, S::kRoof, {at.x, hgt * 0.5f, at.y}, size, Color(0.9f),
                        CityMaterials::FacadeTile(), 6.0f);
        };
        // The 48 m step exceeds the widest block, so neighbours in a row do not touch. The rows
        // stay apart too: the inner one reaches at most 290 + 20 + 21 = 331, the outer one starts
        // at 360 - 21 = 339.
        for (float t = land.min.y + 30.0f; t < 600.0f; t += 48.0f)
            for (float ring : {290.0f, 360.0f}) {
                block({-ring - next() * 20.0f, t});
                block({ring + next() * 20.0f, t});
            }
        for (float t = -260.0f; t < 261.0f; t += 48.0f)
            for (float ring : {290.0f, 360.0f})
                block({t, ring + next() * 20.0f});
    }

    void Meshes() {
        GameObject* group = Create("Geometry", root_, WorldLayers::kDefault);
        auto emit = [&](CityGeometry& g) {
            for (CityGeometry::Chunk& chunk : g.Finish()) {
                GameObject* o = Create(chunk.mesh->name, group, WorldLayers::kDefault);
                // Finish makes the vertices relative to the chunk centre, and this position puts
                // them back in place.
                o->transform()->SetPosition(chunk.center);
                auto* r = o->AddComponent<MeshRenderer>();
                // The mesh is moved out here, so its name has to be read before, as Create does
                // above.
                r->mesh = std::move(chunk.mesh);
                // Submesh numbers equal surface numbers, so every chunk takes the full material
                // list, including surfaces it does not use.
                r->materials = m_.surfaces;
            }
        };
        emit(geo_);
        emit(far_);
    }

    void Ground() {
        const CityRect land = plan_.land;
        const Vector2 c = land.center();
        GameObject* ground = Create("Ground", root_, WorldLayers::kGround);
        ground->transform()->SetPosition({c.x, 0.0f, c.y});
        // The box is 1 m thick with its top at y = 0. It is the floor for the whole land, as the
        // slabs from Blocks have no colliders.
        Solid(ground, {0.0f, -0.5f, 0.0f}, {land.size().x, 1.0f, land.size().y}, 0);
        // Invisible walls on the three land edges; the harbour side stays open.
        GameObject* wall = Create("Boundary", root_, WorldLayers::kDefault);
        const float height = 400.0f;
        // Walls are 2 m thick and centred 1 m outside the land, so their inner faces lie exactly
        // on its edge. The north wall is 4 m longer than the land is wide, which closes both
        // corners.
        Solid(wall, {land.min.x - 1.0f, height * 0.5f, c.y}, {2.0f, height, land.size().y}, -2);
        Solid(wall, {land.max.x + 1.0f, height * 0.5f, c.y}, {2.0f, height, land.size().y}, -2);
        Solid(wall, {c.x, height * 0.5f, land.max.y + 1.0f}, {land.size().x + 4.0f, height, 2.0f}, -2);
    }

    // The surface sits below the quay; the solid bed under it is what a falling robot touches.
    void Water() {
        const CityRect w = plan_.water;
        GameObject* water = Create("Water", root_, WorldLayers::kWater);
        const Vector2 c = w.center();
        water->transform()->SetPosition({c.x, plan_.waterLevel, c.y});
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Harbour";
        const Vector2 hs = w.size() * 0.5f;
        mesh->SetVertices({{-hs.x, 0, -hs.y}, {-hs.x, 0, hs.y}, {hs.x, 0, hs.y}, {hs.x, 0, -hs.y}});
        mesh->SetNormals({Vec3::up, Vec3::up, Vec3::up, Vec3::up});
        const float tiles = 30.0f;
        mesh->SetUVs({{0, 0},
                      {0, w.size().y / tiles},
                      {w.size().x / tiles, w.size().y / tiles},
                      {w.size().x / tiles, 0}});
        mesh->SetColors({Color(1.0f), Color(1.0f), Color(1.0f), Color(1.0f)});
        // This winding makes the front face point up, matching the normals.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        mesh->RecalculateBounds();
        auto* r = water->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetMaterial(m_.water);
        water->AddComponent<WaterSurface>();
        auto* bed = water->AddComponent<BoxCollider>();
        // Relative to the water surface, the bed's top is at -6.5 + 5 = -1.5. It has no navigation
        // source, so it offers no walkable floor to the navigation mesh.
        bed->SetCenter({0.0f, -6.5f, 0.0f});
        bed->SetSize({w.size().x, 10.0f, w.size().y});
    }

    Scene& scene_;
    const CityPlan& plan_;
    const CityMaterials& m_;
    CityGeometry geo_;
    CityGeometry far_;
    GameObject* root_ = nullptr;
};

GameObject* Points(Scene& scene, GameObject* root, const char* name) {
    GameObject* o = scene.CreateObject(name, root->transform());
    o->SetLayer(WorldLayers::kIgnoreRaycast);
    return o;
}

// Child order and number names carry the walking order of each loop. The crossings sit in a group
// of their own beside the loops, each with its two ends as "A" and "B".
void Walkways(Scene& scene, GameObject* root, const CityPlan& plan) {
    GameObject* paths = Points(scene, root, "PedestrianPaths");
    for (size_t i = 0; i < plan.walkways.size(); ++i) {
        GameObject* loop = scene.CreateObject("Walk " + std::to_string(i), paths->transform());
        for (size_t k = 0; k < plan.walkways[i].size(); ++k)
            scene.CreateObject(std::to_string(k), loop->transform())
                ->transform()
                ->SetPosition(plan.walkways[i][k]);
    }
    GameObject* crossings = scene.CreateObject("Crossings", paths->transform());
    for (size_t i = 0; i < plan.crossings.size(); ++i) {
        GameObject* c = scene.CreateObject("Crossing " + std::to_string(i), crossings->transform());
        scene.CreateObject("A", c->transform())->transform()->SetPosition(plan.crossings[i].first);
        scene.CreateObject("B", c->transform())->transform()->SetPosition(plan.crossings[i].second);
    }
}

void Positions(Scene& scene, GameObject* root, const CityPlan& plan) {
    GameObject* points = Points(scene, root, "CityPositions");
    const Vector3 middle(0.0f, 0.0f, 20.0f);
    for (size_t i = 0; i < plan.cityPositions.size(); ++i) {
        GameObject* p = scene.CreateObject("Point " + std::to_string(i), points->transform());
        p->transform()->SetPosition(plan.cityPositions[i]);
        // Face the middle of town: a start looks into the city, not at the boundary.
        Vector3 toward = middle - plan.cityPositions[i];
        // Dropping the height keeps the object upright. A point at (30, 0, 60) gets (-30, 0, -40),
        // which normalises to (-0.6, 0, -0.8).
        toward.y = 0.0f;
        // Close to the middle there is no useful direction, and normalising a zero vector would
        // give invalid numbers, so such a point keeps its default rotation.
        if (glm::length(toward) > 1.0f) p->transform()->SetForward(glm::normalize(toward));
    }
    GameObject* stations = Points(scene, root, "CameraPositions");
    for (size_t i = 0; i < plan.cameraStations.size(); ++i) {
        GameObject* s = scene.CreateObject("Station " + std::to_string(i), stations->transform());
        s->transform()->SetPosition(plan.cameraStations[i].position);
        s->transform()->LookAt(plan.cameraStations[i].lookAt);
    }
}

}  // namespace

// The plan and road graph are shared with CityMap and so outlive this call. The assembler only
// borrows the plan and materials and is gone once its line has run.
GameObject* CityBuilder::Build(Scene& scene, uint32_t seed) {
    auto plan = std::make_shared<const CityPlan>(CityLayout::Generate(seed));
    auto roads = std::make_shared<const RoadNetwork>(RoadNetwork::FromPlan(*plan));
    WorldLayers::RegisterNames();
    GameObject* root = scene.CreateObject("City");
    root->AddComponent<CityMap>()->Set(plan, roads);
    const CityMaterials materials = CityMaterials::Create();
    Assembler(scene, *plan, materials).Run(root);
    CityProps::Spawn(scene, root->transform(), *plan, materials);
    roads->CreateObjects(scene, root->transform());
    Walkways(scene, root, *plan);
    Positions(scene, root, *plan);
    // Last, so that every collider above is in the physics world when it wakes.
    scene.CreateObject("Static Batch", root->transform())->AddComponent<CityStaticBatch>();
    return root;
}

NavBuildSettings CityBuilder::NavSettings() {
    NavBuildSettings s;
    s.cellSize = 0.4f;
    s.tileCells = 80;
    return s;
}

// Needs a scene in which Build has already run, since the navigation sources are created there.
bool CityBuilder::BuildNavMesh(Scene& scene) {
    return scene.Extension<NavMeshWorld>().BuildFromScene(scene, NavSettings());
}

// Both lambdas refer to the scene itself, not to the local name, so they remain valid after this
// returns for as long as the scene lives. The steps must keep this order.
void CityBuilder::AddSteps(SceneBuild& build, uint32_t seed) {
    Scene& scene = build.scene();
    build.Step([&scene, seed] { Build(scene, seed); });
    build.Step([&scene] { BuildNavMesh(scene); });
}

}  // namespace titan
