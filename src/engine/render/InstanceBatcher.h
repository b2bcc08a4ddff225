#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace titan {

class Material;
class Mesh;

// One submesh of one renderer, ready to draw.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    float viewDepth = 0.0f;  // distance ahead of the camera, for sorting see-through items
    bool transparent = false;
};

// A run of instances sharing mesh, submesh and material: one instanced draw call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    bool transparent = false;
    uint32_t firstInstance = 0;  // into instances()
    uint32_t instanceCount = 0;
};

// Groups a frame's draw items into instanced batches: opaque items by mesh, submesh and material
// (in first-seen order), then see-through items back to front, merging only neighbours that
// share everything so that the blending order stays right.
class InstanceBatcher {
public:
    void Build(std::vector<DrawItem>& items);

    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<Matrix4>& instances() const { return instances_; }

private:
    std::vector<DrawBatch> batches_;
    std::vector<Matrix4> instances_;
    std::vector<uint32_t> order_;
};

}  // namespace titan
