#pragma once

#include <memory>

#include "engine/core/VectorTypes.h"
#include "engine/render/Mesh.h"

namespace titan {

class GameObject;
class Material;
class Scene;
class Transform;

// A built-in mesh with one material under a parent: what robots, soldiers, guns and menu sets
// are put together from.
class PrimitiveShape {
public:
    static GameObject* Make(Scene& scene, Transform* parent, const char* name, PrimitiveType type,
                            const Vector3& localPosition, const Vector3& localScale,
                            const std::shared_ptr<Material>& material);
};

}  // namespace titan
