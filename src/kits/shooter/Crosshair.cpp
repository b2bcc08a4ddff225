/*
 * Paints four arms and a centre dot through the ImGui draw list, sized in canvas units times the
 * context's scale. The arms are drawn twice, dark and wide first, then in the graphic's colour,
 * which leaves an outline that keeps them readable on bright scenes.
 */
#include "kits/shooter/Crosshair.h"

#include <imgui.h>

#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Crosshair)

void Crosshair::Bind(ClassBinder<Crosshair>& b) {
    b.Field("armLength", &Crosshair::armLength)
        .Field("gap", &Crosshair::gap)
        .Field("spread", &Crosshair::spread);
}

void Crosshair::Populate(UiDrawContext& ctx, const UiRect& rect) {
    if (!ctx.list) return;
    Color c = DrawColor();
    ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
    ImU32 shadow = ImGui::ColorConvertFloat4ToU32(ImVec4(0.0f, 0.0f, 0.0f, c.a * 0.6f));
    Vector2 m = rect.center();
    float s = ctx.scale;
    // Full spread adds 12 units. With the default gap of 6, a spread of 0.5 starts the arms at 12
    // units and ends them at 26.
    float inner = (gap + Mathf::Clamp01(spread) * 12.0f) * s;
    float outer = inner + armLength * s;
    float w = thickness * s;
    const Vector2 dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int pass = 0; pass < 2; ++pass)
        for (const Vector2& d : dirs) {
            Vector2 a = m + d * inner;
            Vector2 b = m + d * outer;
            // The shadow is 2 units thicker, so 1 unit shows along each side of an arm.
            ctx.list->AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), pass == 0 ? shadow : col,
                              pass == 0 ? w + 2.0f * s : w);
        }
    ctx.list->AddCircleFilled(ImVec2(m.x, m.y), 1.6f * s, col);
}

}  // namespace titan
