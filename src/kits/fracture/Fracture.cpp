/*
 * Replaces an object with a burst of small physics cubes that later fade and vanish. Explode fills
 * each mesh's bounding box with a grid of pieces under a new root and puts a Fracture component on
 * that root. Start runs the timing there, so the effect does not depend on the target still
 * existing. The pieces share the material copies in fadeMaterials, and writing _Fade to those
 * fades them together.
 */
#include "kits/fracture/Fracture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Fracture)

void Fracture::Bind(ClassBinder<Fracture>& b) {
    b.Field("lifetime", &Fracture::lifetime)
        .Field("fadeTime", &Fracture::fadeTime)
        .ReadOnly("fade", &Fracture::fade);
}

GameObject* Fracture::Explode(GameObject& target, const Settings& settings) {
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : target.GetComponentsInChildren<MeshRenderer>())
        if (r->mesh && r->mesh->vertexCount() > 0) renderers.push_back(r);
    // With nothing to break, the target is left as it was, even when destroyTarget is set.
    if (renderers.empty()) return nullptr;

    int cuts = std::max(settings.cuts, 1);
    // Pieces grow with the cube of cuts: 3 renderers at 4 cuts make 192, so a limit of 100 brings
    // cuts down to 3 and 81 pieces. One piece per renderer is the floor, even above the limit.
    while (cuts > 1 && static_cast<int>(renderers.size()) * cuts * cuts * cuts > settings.maxPieces)
        --cuts;

    Scene& scene = *target.scene();
    GameObject* root = scene.CreateObject(target.name() + " Fracture");
    const Vector3 center = target.transform()->position();
    root->transform()->SetPosition(center);
    auto* effect = root->AddComponent<Fracture>();
    effect->lifetime = settings.lifetime;
    effect->fadeTime = settings.fadeTime;

    std::map<const Material*, std::shared_ptr<Material>> copies;  // one faded copy per source material
    auto cube = Mesh::Builtin(PrimitiveType::Cube);
    for (MeshRenderer* r : renderers) {
        const Transform* t = r->transform();
        const MeshBounds& box = r->mesh->bounds();
        std::shared_ptr<Material> source = r->material();
        // Renderers without a material share the null key, and so one grey copy.
        std::shared_ptr<Material>& copy = copies[source.get()];
        if (!copy) {
            copy = source ? source->Instantiate() : Material::Create(Color(0.6f, 0.6f, 0.6f, 1.0f));
            copy->SetFloat("_Fade", 1.0f);
            effect->fadeMaterials.push_back(copy);
        }
        Vector3 cell = box.extents * 2.0f / static_cast<float>(cuts);
        // The lower bound gives flat meshes some thickness for their box colliders.
        Vector3 worldCell = glm::max(cell * t->lossyScale(), Vector3(0.05f));
        for (int x = 0; x < cuts; ++x)
            for (int y = 0; y < cuts; ++y)
                for (int z = 0; z < cuts; ++z) {
                    // The half step picks cell centres: extents of 1 and 2 cuts give -0.5 and 0.5
                    // around the box centre.
                    Vector3 local = box.center - box.extents + cell * (Vector3(x, y, z) + 0.5f);
                    Vector3 at = t->TransformPoint(local);
                    GameObject* piece = scene.CreateObject("Piece", root->transform());
                    piece->transform()->SetPositionAndRotation(at, t->rotation());
                    piece->transform()->SetLocalScale(worldCell * 0.96f);
                    auto* mr = piece->AddComponent<MeshRenderer>();
                    mr->mesh = cube;
                    mr->SetMaterial(copy);
                    piece->AddComponent<BoxCollider>();
                    auto* body = piece->AddComponent<Rigidbody>();
                    body->SetMass(settings.pieceMass);
                    Vector3 away = at - center;
                    // A piece sitting on the target's position has no outward direction to
                    // normalise, so it gets a random one.
                    away = glm::length(away) > 1e-3f ? glm::normalize(away) : Random::onUnitSphere();
                    body->SetVelocity(away * settings.force * Random::Range(0.6f, 1.2f) +
                                      Vec3::up * settings.lift * Random::Range(0.5f, 1.0f));
                    body->SetAngularVelocity(Random::insideUnitSphere() * settings.spin);
                }
    }
    // Left until the end, as the loop above still reads the target's renderers and transforms.
    if (settings.destroyTarget)
        Destroy(&target);
    else
        target.SetActive(false);
    return root;
}

void Fracture::Start() {
    StartSequence(Run());
}

Sequence Fracture::Run() {
    co_await Wait(lifetime);
    float elapsed = 0.0f;
    // With a fadeTime of 2, half a second gives a fade of 0.75; a fadeTime of 0 skips the loop,
    // and the pieces go as soon as lifetime is over.
    while (elapsed < fadeTime) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
        fade_ = std::clamp(1.0f - elapsed / std::max(fadeTime, 1e-3f), 0.0f, 1.0f);
        for (auto& m : fadeMaterials)
            m->SetFloat("_Fade", fade_);
    }
    fade_ = 0.0f;
    Destroy(gameObject());
}

}  // namespace titan
