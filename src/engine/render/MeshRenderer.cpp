/*
 * Holds the mesh and material slots of a drawable object and picks the material for each submesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ClassBinder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MeshRenderer)

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

// Both material names use the same getter and setter, so either one reads and replaces the shared
// first slot and neither makes a copy.
void MeshRenderer::Bind(ClassBinder<MeshRenderer>& b) {
    b.Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Property("material", &MeshRenderer::material, &MeshRenderer::SetMaterial)
        .Property("sharedMaterial", &MeshRenderer::material, &MeshRenderer::SetMaterial)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

std::shared_ptr<Material> MeshRenderer::material() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

// Clamps to the last slot: with two materials, submesh 3 uses min(3, 1) = 1. An empty list or
// negative submesh gives null.
std::shared_ptr<Material> MeshRenderer::MaterialFor(int submesh) const {
    if (materials.empty() || submesh < 0) return nullptr;
    return materials[std::min(static_cast<size_t>(submesh), materials.size() - 1)];
}

}  // namespace titan
