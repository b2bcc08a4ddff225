#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Material;
class Mesh;

// Draws a mesh at its object's transform: submesh i with material slot i (the last slot covers
// any submesh beyond the list). Materials are shared: change one object's look through
// `material()->Instantiate()` first.
class MeshRenderer : public Component {
    TITAN_COMPONENT(MeshRenderer, Component)

public:
    MeshRenderer();
    ~MeshRenderer() override;
    static void Bind(ClassBinder<MeshRenderer>& b);

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first slot; null when there is none.
    std::shared_ptr<Material> material() const;
    // Replaces the first slot (adding it when the list is empty).
    void SetMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> MaterialFor(int submesh) const;
};

}  // namespace titan
