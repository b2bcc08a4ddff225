#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "engine/render/BillboardVertex.h"

namespace titan {

class Material;

// A polyline drawn as a strip of quads turned towards the camera, its width and colour running
// from the start values to the end values along its length.
class LineRenderer : public Component {
    TITAN_COMPONENT(LineRenderer, Component)

public:
    LineRenderer();
    ~LineRenderer() override;
    static void Bind(ClassBinder<LineRenderer>& b);

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points start at the origin; negative counts as 0
    // Out-of-range indices are ignored (set) or read as zero (get), with a log line.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    bool useWorldSpace = true;  // otherwise the points are in the object's local space
    bool loop = false;
    std::shared_ptr<Material> material;

    // Appends two triangles per segment (six vertices) facing a camera at `eye`.
    void BuildQuads(const Vector3& eye, std::vector<BillboardVertex>& out) const;

private:
    std::vector<Vector3> WorldPoints() const;

    std::vector<Vector3> positions_;
};

}  // namespace titan
