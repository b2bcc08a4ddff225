/*
 * Draws a round-the-follower view of the ground plane into a clipped screen rect. A world point
 * passes through MapOffset, which centres, turns and scales it to radii, then through WorldToRect,
 * which turns radii into pixels; shapes and markers both take that path, so they stay aligned.
 * Populate paints back to front: background, filled shapes, roads, markers, follower arrow,
 * border. With no follower the map is centred on the world origin and is not turned.
 */
#include "kits/minimap/Minimap.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Minimap)

namespace {

ImU32 ToIm(const Color& c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

}  // namespace

void Minimap::Bind(ClassBinder<Minimap>& b) {
    b.Field("follow", &Minimap::follow)
        .Field("worldRadius", &Minimap::worldRadius)
        .Field("rotateWithTarget", &Minimap::rotateWithTarget);
}

// Yaw in radians from the ground part of forward: facing +z gives 0, facing +x gives a quarter
// turn.
float Minimap::heading() const {
    const Transform* t = follow.get();
    if (!t || !rotateWithTarget) return 0.0f;
    Vector3 f = t->forward();
    return std::atan2(f.x, f.z);
}

// Height is ignored. Facing +x with a radius of 120, a point 60 m ahead has d = (60, 0), turns to
// (0, 60) and comes out as (0, 0.5), halfway to the top.
Vector2 Minimap::MapOffset(const Vector3& world) const {
    const Transform* t = follow.get();
    Vector3 c = t ? t->position() : Vector3(0.0f);
    Vector2 d(world.x - c.x, world.z - c.z);
    // Turn the world so the follower's forward points up: rotate by -heading about up.
    float h = heading();
    float cs = std::cos(h), sn = std::sin(h);
    Vector2 turned(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    // The floor keeps a zero or negative radius from dividing by zero or mirroring the map.
    return turned / std::max(worldRadius, 1e-3f);
}

Vector2 Minimap::WorldToRect(const Vector3& world, const UiRect& rect) const {
    Vector2 o = MapOffset(world);
    // Half the shorter side is one radius, so a wide rect shows more world sideways instead of
    // stretching it.
    float half = std::min(rect.width(), rect.height()) * 0.5f;
    return rect.center() + Vector2(o.x, -o.y) * half;
}

void Minimap::Populate(UiDrawContext& ctx, const UiRect& rect) {
    ImDrawList* list = ctx.list;
    if (!list || rect.Empty()) return;
    const float alpha = DrawColor().a;
    const float s = ctx.scale;
    // Pixels per world metre, on the same scale as WorldToRect: a 240 pixel square at radius 120
    // gives 1, so an 8 m road is 8 pixels wide.
    const float metre = std::min(rect.width(), rect.height()) * 0.5f / std::max(worldRadius, 1e-3f);
    list->PushClipRect(ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y), true);
    list->AddRectFilled(ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y),
                        ToIm(background, alpha));

    std::vector<ImVec2> points;
    // Refills the one shared buffer, so its points hold only until the next call.
    auto project = [&](const std::vector<Vector2>& ground) {
        points.clear();
        for (const Vector2& g : ground) {
            Vector2 p = WorldToRect(Vector3(g.x, 0.0f, g.y), rect);
            points.emplace_back(p.x, p.y);
        }
    };
    // Water and areas first, roads over them.
    for (int pass = 0; pass < 2; ++pass)
        for (const MinimapShape& shape : shapes) {
            bool road = shape.kind == MinimapShape::Kind::Road;
            // A single point makes neither a line nor an area; a fill needs three, checked below.
            if (road != (pass == 1) || shape.points.size() < 2) continue;
            project(shape.points);
            if (road)
                list->AddPolyline(points.data(), static_cast<int>(points.size()), ToIm(shape.color, alpha), 0,
                                  std::max(shape.width * metre, 1.0f));
            else if (points.size() >= 3)
                list->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()),
                                          ToIm(shape.color, alpha));
        }

    for (const MarkerTag& marker : markerTags)
        for (GameObject* o : GameObject::FindGameObjectsWithTag(marker.tag)) {
            // The follower gets its own arrow, so a tag it carries must not add a dot under it.
            if (follow.get() && o->transform() == follow.get()) continue;
            Vector2 p = WorldToRect(o->transform()->position(), rect);
            list->AddCircleFilled(ImVec2(p.x, p.y), marker.size * s, ToIm(marker.color, alpha));
        }

    // The follower: an arrow in the middle, pointing up when the map turns, else along its heading.
    if (const Transform* t = follow.get()) {
        Vector3 f = t->forward();
        float angle = rotateWithTarget ? 0.0f : std::atan2(f.x, f.z);
        Vector2 c = rect.center();
        // Takes arrow coordinates with y up and gives screen pixels with y down. At angle 0 the
        // tip (0, 10) lands 10 units above the centre; at a quarter turn it lands 10 units to the
        // right.
        auto at = [&](float fx, float fy) {
            float cs = std::cos(angle), sn = std::sin(angle);
            return ImVec2(c.x + (fx * cs + fy * sn) * s, c.y + (-fy * cs + fx * sn) * s);
        };
        list->AddTriangleFilled(at(0.0f, 10.0f), at(7.0f, -7.0f), at(-7.0f, -7.0f), ToIm(playerColor, alpha));
    }
    list->AddRect(ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y), ToIm(border, alpha), 0.0f,
                  0, 2.0f * s);
    list->PopClipRect();
}

}  // namespace titan
