/*
 * Creates one scene object under the given parent, positions and scales it in that parent's space,
 * and gives it a renderer with a built-in mesh and the passed material.
 */
#include "content/PrimitiveShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace titan {

GameObject* PrimitiveShape::Make(Scene& scene, Transform* parent, const char* name, PrimitiveType type,
                                 const Vector3& localPosition, const Vector3& localScale,
                                 const std::shared_ptr<Material>& material) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(localPosition);
    o->transform()->SetLocalScale(localScale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(type);
    r->SetMaterial(material);
    // Rotation is left as created, so a caller that wants a tilted part turns the returned object
    // itself.
    return o;
}

}  // namespace titan
