/*
 * Keeps a list of points and turns it into triangles that face a given eye. BuildQuads takes the
 * points from WorldPoints, which moves them to world space and closes the loop, then handles each
 * segment on its own. It appends to the output without clearing it, so several lines can share one
 * buffer, and the result suits only the eye it was built for.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/ClassBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LineRenderer)

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::Bind(ClassBinder<LineRenderer>& b) {
    b.Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("material", &LineRenderer::material);
}

void LineRenderer::SetPositionCount(int count) {
    // Points below the new count keep their values; shrinking drops the tail.
    positions_.resize(static_cast<size_t>(std::max(0, count)), Vec3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside its " +
                   std::to_string(positionCount()) + " positions");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside its " +
                   std::to_string(positionCount()) + " positions");
        return Vec3::zero;
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points = positions_;
    if (!useWorldSpace && transform())
        for (auto& p : points)
            p = transform()->TransformPoint(p);
    // Two points are not closed, as that would only draw the same segment twice. The stored points
    // stay untouched, since the extra one goes into the copy.
    if (loop && points.size() > 2) points.push_back(points.front());
    return points;
}

void LineRenderer::BuildQuads(const Vector3& eye, std::vector<BillboardVertex>& out) const {
    const std::vector<Vector3> points = WorldPoints();
    if (points.size() < 2) return;
    // Width and colour advance by point index, not by distance: the middle of three points is at
    // 0.5 however uneven the segments. In a loop of four points the end values are reached back at
    // the first.
    const float segments = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3& a = points[i];
        const Vector3& b = points[i + 1];
        const Vector3 along = b - a;
        // Coincident points give no direction to build a side from, so the segment is skipped; its
        // share of the gradient is still used up.
        if (glm::dot(along, along) < 1e-12f) continue;
        // Across the segment and across the line of sight, so the strip shows its full width.
        Vector3 side = glm::cross(along, eye - (a + b) * 0.5f);
        // The cross product vanishes when the eye lies in line with the segment, and again with up
        // when the segment is vertical. Each fallback keeps normalize from dividing by zero.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, Vec3::up);
        if (glm::dot(side, side) < 1e-12f) side = Vec3::right;
        side = glm::normalize(side);
        const float ta = i / segments;
        const float tb = (i + 1) / segments;
        // Half the width goes to each side: from 1 to 3, the midpoint is 2 wide and reaches 1
        // either way.
        const float wa = glm::mix(startWidth, endWidth, ta) * 0.5f;
        const float wb = glm::mix(startWidth, endWidth, tb) * 0.5f;
        const Color ca = glm::mix(startColor, endColor, ta);
        const Color cb = glm::mix(startColor, endColor, tb);
        const BillboardVertex v0{a - side * wa, {ta, 0.0f}, ca};
        const BillboardVertex v1{a + side * wa, {ta, 1.0f}, ca};
        const BillboardVertex v2{b + side * wb, {tb, 1.0f}, cb};
        const BillboardVertex v3{b - side * wb, {tb, 0.0f}, cb};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

}  // namespace titan
