/*
 * Turns the planned props and landmarks into scene objects. Composer bakes builtin primitives into
 * one mesh per model; the prop models are built once per Spawn and shared by their objects, while
 * each landmark gets a mesh of its own because its shape depends on the plan's height and radius.
 * Place creates the object and its renderer, and Solids then adds colliders and navigation sources
 * to landmarks only. Submesh numbers given to Composer are positions in the model's material list,
 * so the two must be changed together.
 */
#include "content/city/CityProps.h"

#include <string>

#include "content/city/CityMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "world/WorldLayers.h"

namespace titan {
namespace {

// Builds one mesh out of transformed primitives, a submesh per material slot.
class Composer {
public:
    explicit Composer(const char* name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = name; }

    Composer& Add(PrimitiveType type, int submesh, const Vector3& at, const Vector3& scale,
                  const Quaternion& rotation = kIdentityRotation) {
        const Mesh& part = *Mesh::Builtin(type);
        // Scale is applied first, then rotation, then the move, so the scale acts along the
        // primitive's own axes and leaves the position alone.
        const Matrix4 m =
            glm::translate(Matrix4(1.0f), at) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
        // Normals need the inverse transpose because the scales are uneven; with the plain matrix
        // the normals of a flattened sphere would tilt off its surface. No scale component may be
        // zero, since the matrix could not be inverted.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        // The part's indices count from 0, so they are shifted by the vertices already stored. It
        // must be read before the loop below grows the list.
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (size_t i = 0; i < part.vertices().size(); ++i) {
            vertices_.push_back(Vector3(m * Vector4(part.vertices()[i], 1.0f)));
            // A part with missing normals or UVs still gets one entry per vertex, which keeps the
            // arrays equally long.
            normals_.push_back(i < part.normals().size() ? glm::normalize(n * part.normals()[i]) : Vec3::up);
            uvs_.push_back(i < part.uvs().size() ? part.uvs()[i] : Vector2(0.0f));
            colors_.emplace_back(1.0f);
        }
        // Slots skipped on the way up to this one stay as empty submeshes, so later slot numbers
        // keep their meaning.
        if (static_cast<int>(triangles_.size()) <= submesh)
            triangles_.resize(static_cast<size_t>(submesh) + 1);
        // All submeshes of the primitive go into the one requested slot.
        for (int s = 0; s < part.subMeshCount(); ++s)
            for (uint32_t index : part.GetTriangles(s))
                triangles_[static_cast<size_t>(submesh)].push_back(base + index);
        return *this;
    }

    // Moves the collected buffers into the mesh, so it must be the last call and can be made only
    // once per Composer. Vertices go in before the triangles that index them, and the bounds are
    // computed when both are set.
    std::shared_ptr<Mesh> Finish() {
        mesh_->SetVertices(std::move(vertices_));
        mesh_->SetNormals(std::move(normals_));
        mesh_->SetUVs(std::move(uvs_));
        mesh_->SetColors(std::move(colors_));
        mesh_->SetSubMeshCount(static_cast<int>(triangles_.size()));
        for (size_t s = 0; s < triangles_.size(); ++s)
            mesh_->SetTriangles(std::move(triangles_[s]), static_cast<int>(s));
        mesh_->RecalculateBounds();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> triangles_;
};

using P = PrimitiveType;

// Mesh and materials are shared pointers, so placing a model a thousand times adds references, not
// geometry.
struct PropModel {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    const char* name;
};

// Position and yaw are set in world terms, with yaw in degrees. The object starts on the props
// layer, and a caller that wants another one sets it afterwards.
GameObject* Place(Scene& scene, Transform* parent, const PropModel& model, const Vector3& at, float yaw,
                  float scale) {
    GameObject* o = scene.CreateObject(model.name, parent);
    o->SetLayer(WorldLayers::kProps);
    o->transform()->SetPositionAndRotation(at, Mathf::Euler(0.0f, yaw, 0.0f));
    if (scale != 1.0f) o->transform()->SetLocalScale(Vector3(scale));
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = model.mesh;
    r->materials = model.materials;
    r->castShadows = false;
    return o;
}

// Part centres come in world coordinates and are made relative to the object: with the object at
// (100, 0, 50), a centre of (100, 6, 50) becomes (0, 6, 0). Only the position is subtracted, so
// the object must have no rotation and a scale of 1, as Spawn gives landmarks. The collider and
// navigation source get the same box and have to stay in step.
void Solids(GameObject* o, const std::vector<BuildingPart>& solids) {
    const Vector3 base = o->transform()->position();
    for (const BuildingPart& p : solids) {
        auto* box = o->AddComponent<BoxCollider>();
        box->SetCenter(p.center - base);
        box->SetSize(p.size);
        auto* source = o->AddComponent<NavMeshSource>();
        source->center = p.center - base;
        source->size = p.size;
        source->area = -1;
    }
}

std::shared_ptr<Mesh> LandmarkMesh(const LandmarkPlan& l) {
    const float h = l.height;
    switch (l.kind) {
        case LandmarkKind::Spire: {
            Composer c("Spire");
            // The plinth has a fixed size, while the heights above it are fractions of h. For h =
            // 100 the shaft is centred at 40, the ring at 62, the sphere at 80, and the mast
            // starts at 88 with a y scale of 12, which adds up to h.
            c.Add(P::Cube, 0, {0, 6, 0}, {30, 12, 30});
            c.Add(P::Cylinder, 0, {0, h * 0.4f, 0}, {14, h * 0.4f, 14});
            c.Add(P::Cylinder, 1, {0, h * 0.62f, 0}, {15.5f, 4.0f, 15.5f});
            c.Add(P::Sphere, 1, {0, h * 0.8f, 0}, {30, 16, 30});
            c.Add(P::Cylinder, 0, {0, h * 0.86f, 0}, {6, 4, 6});
            c.Add(P::Cone, 2, {0, h * 0.88f, 0}, {3, h * 0.12f, 3});
            return c.Finish();
        }
        case LandmarkKind::DomeHall: {
            Composer c("Dome Hall");
            // A radius of 20 gives d = 36. The drum takes the lower half of the height, and the
            // dome is centred on its top edge, so its lower half is hidden inside the drum.
            const float d = l.radius * 1.8f, drum = h * 0.5f;
            c.Add(P::Cube, 0, {0, 1.5f, 0}, {d + 10, 3, d + 10});
            c.Add(P::Cylinder, 0, {0, drum * 0.5f, 0}, {d, drum * 0.5f, d});
            c.Add(P::Sphere, 1, {0, drum, 0}, {d * 0.98f, h * 0.9f, d * 0.98f});
            c.Add(P::Cone, 1, {0, drum + h * 0.44f, 0}, {2, 6, 2});
            for (int k = 0; k < 16; ++k) {
                const float a = glm::radians(22.5f * static_cast<float>(k));
                // The sixteen columns ring the drum 3 outside d / 2, while the base reaches 5
                // outside it, so they stand on the base; for d = 36 that is 21 against 23.
                const float r = d * 0.5f + 3.0f;
                c.Add(P::Cylinder, 0, {std::sin(a) * r, drum * 0.45f, std::cos(a) * r},
                      {1.4f, drum * 0.45f, 1.4f});
            }
            return c.Finish();
        }
        // Leaves the switch for the code below, which also gives the function a return value for a
        // kind without a case.
        case LandmarkKind::Monument:
            break;
    }
    Composer c("Monument");
    c.Add(P::Cube, 0, {0, 0.75f, 0}, {12, 1.5f, 12});
    c.Add(P::Cube, 0, {0, 2.25f, 0}, {8, 1.5f, 8});
    c.Add(P::Cube, 0, {0, h * 0.5f, 0}, {3, h, 3});
    c.Add(P::Cone, 1, {0, h, 0}, {3.2f, 3.5f, 3.2f});
    return c.Finish();
}

}  // namespace

void CityProps::Spawn(Scene& scene, Transform* parent, const CityPlan& plan, const CityMaterials& m) {
    const auto& M = m;
    // Cylinders use one number for centre height and y scale, and upright cubes use half their y
    // scale as centre height. Change the pair together, or the foot leaves the ground.
    const PropModel tree{Composer("Tree")
                             .Add(P::Cylinder, 0, {0, 1.6f, 0}, {0.45f, 1.6f, 0.45f})
                             .Add(P::Sphere, 1, {0, 5.2f, 0}, {4.6f, 4.4f, 4.6f})
                             .Add(P::Sphere, 1, {0.9f, 6.6f, 0.4f}, {3.0f, 2.8f, 3.0f})
                             .Finish(),
                         {M.bark, M.leaves},
                         "Tree"};
    // Its objects are named "Tree" as well, so a lookup by name does not tell the two models
    // apart.
    const PropModel pine{Composer("Pine")
                             .Add(P::Cylinder, 0, {0, 1.2f, 0}, {0.4f, 1.2f, 0.4f})
                             .Add(P::Cone, 1, {0, 2.0f, 0}, {4.2f, 5.5f, 4.2f})
                             .Add(P::Cone, 1, {0, 5.0f, 0}, {3.0f, 4.0f, 3.0f})
                             .Finish(),
                         {M.bark, M.darkLeaves},
                         "Tree"};
    // Arm and lamp head extend along +z, the direction CityPropLayout's yaws turn towards the
    // road.
    const PropModel lamp{Composer("Street Lamp")
                             .Add(P::Cylinder, 0, {0, 4.0f, 0}, {0.22f, 4.0f, 0.22f})
                             .Add(P::Cube, 0, {0, 7.9f, 1.1f}, {0.14f, 0.14f, 2.4f})
                             .Add(P::Cube, 1, {0, 7.8f, 2.3f}, {0.5f, 0.18f, 0.9f})
                             .Finish(),
                         {M.metal, M.lamp},
                         "Street Lamp"};
    const PropModel signal{Composer("Traffic Light")
                               .Add(P::Cylinder, 0, {0, 2.6f, 0}, {0.2f, 2.6f, 0.2f})
                               .Add(P::Cube, 0, {0, 4.6f, 0}, {0.5f, 1.5f, 0.5f})
                               .Add(P::Sphere, 1, {0, 5.0f, 0.25f}, {0.3f, 0.3f, 0.1f})
                               .Finish(),
                           {M.metal, M.signal},
                           "Traffic Light"};
    // The backrest is on the -z side, so a seated person looks along +z; the layout's bench yaws
    // rely on this.
    const PropModel bench{Composer("Bench")
                              .Add(P::Cube, 0, {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f})
                              .Add(P::Cube, 0, {0, 0.8f, -0.23f}, {1.8f, 0.45f, 0.06f})
                              .Add(P::Cube, 1, {-0.75f, 0.22f, 0}, {0.08f, 0.45f, 0.45f})
                              .Add(P::Cube, 1, {0.75f, 0.22f, 0}, {0.08f, 0.45f, 0.45f})
                              .Finish(),
                          {M.wood, M.metal},
                          "Bench"};
    const PropModel bin{
        Composer("Bin").Add(P::Cylinder, 0, {0, 0.45f, 0}, {0.55f, 0.45f, 0.55f}).Finish(), {M.metal}, "Bin"};
    const PropModel bollard{
        Composer("Bollard").Add(P::Cylinder, 0, {0, 0.4f, 0}, {0.45f, 0.4f, 0.45f}).Finish(),
        {M.metal},
        "Bollard"};

    GameObject* props = scene.CreateObject("Props", parent);
    int treeCount = 0;
    for (const PropPlan& p : plan.props) {
        switch (p.kind) {
            case PropKind::Tree:
                // Counts trees only, in plan order: numbers 0 and 1 use the round model, 2 the
                // pine, 3 and 4 the round one again.
                Place(scene, props->transform(), (treeCount++ % 3 == 2) ? pine : tree, p.position, p.yaw,
                      p.scale);
                break;
            case PropKind::StreetLamp:
                Place(scene, props->transform(), lamp, p.position, p.yaw, p.scale);
                break;
            case PropKind::TrafficLight:
                Place(scene, props->transform(), signal, p.position, p.yaw, p.scale);
                break;
            case PropKind::Bench:
                Place(scene, props->transform(), bench, p.position, p.yaw, p.scale);
                break;
            case PropKind::Bin:
                Place(scene, props->transform(), bin, p.position, p.yaw, p.scale);
                break;
            case PropKind::Bollard:
                Place(scene, props->transform(), bollard, p.position, p.yaw, p.scale);
                break;
        }
    }

    GameObject* landmarks = scene.CreateObject("Landmarks", parent);
    // Indexed by the enum's value, so the order here has to follow LandmarkKind.
    static const char* kNames[] = {"Spire", "Dome Hall", "Monument"};
    for (const LandmarkPlan& l : plan.landmarks) {
        const bool spire = l.kind == LandmarkKind::Spire;
        const PropModel model{
            LandmarkMesh(l), {M.stone, spire ? M.glass : M.gold, M.metal}, kNames[static_cast<int>(l.kind)]};
        GameObject* o = Place(scene, landmarks->transform(), model, l.position, 0.0f, 1.0f);
        // Has to come after Place, which puts the object on the props layer.
        o->SetLayer(WorldLayers::kBuildings);
        Solids(o, l.solids);
    }
}

}  // namespace titan
