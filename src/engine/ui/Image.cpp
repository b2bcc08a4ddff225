/*
 * Draws a solid or textured rectangle, whole or partly filled, into an ImGui draw list. Populate
 * turns the fill amount into either a smaller rectangle with matching texture coordinates or, for
 * a partial radial fill, a triangle fan built by PopulateRadial. Both paths share the converted
 * colour, and a texture id of 0 selects solid drawing.
 */
#include "engine/ui/Image.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ClassBinder.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Image)

namespace {

int TextureAsInt(const Image* image) {
    return static_cast<int>(image->texture());
}
void SetTextureFromInt(Image* image, int id) {
    // Zero and negative ids from content all mean no texture, so a negative never wraps to a huge
    // unsigned id.
    image->SetTexture(id > 0 ? static_cast<uint32_t>(id) : 0u);
}

ImTextureID ToTextureId(uint32_t glTexture) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glTexture));
}

ImU32 ToImColor(const Color& c) {
    // std::clamp lets NaN through, so finiteness is tested first; a NaN or infinite channel
    // becomes 0.
    const auto channel = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(channel(c.x), channel(c.y), channel(c.z), channel(c.w)));
}

}  // namespace

void Image::Bind(ClassBinder<Image>& b) {
    // Both "texture" and "sprite" read and write the same texture id, so setting one changes the
    // other.
    b.Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("texture", &TextureAsInt, &SetTextureFromInt)
        .Property("sprite", &TextureAsInt, &SetTextureFromInt)
        .Field("uvRect", &Image::uvRect)
        .Field("cornerRadius", &Image::cornerRadius);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiDrawContext& ctx, const UiRect& rect) {
    if (!ctx.list || rect.Empty()) return;
    const Color drawColor = DrawColor();
    // Written as a negated comparison so that a NaN alpha also draws nothing.
    if (!(drawColor.w > 0.0f)) return;
    const ImU32 col = ToImColor(drawColor);

    UiRect r = rect;
    Vector4 uv = uvRect;
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = rect.width() * fillAmount_;
            // The texture range shrinks by the same share as the rectangle, so the image is
            // cropped and not squeezed. With x from 100 to 300, u from 0 to 1 and an amount of
            // 0.25, origin 0 draws 100..150 with u 0..0.25, and origin 1 draws 250..300 with u
            // 0.75..1.
            const float du = (uvRect.z - uvRect.x) * fillAmount_;
            if (fillOrigin == 1) {
                r.min.x = rect.max.x - w;
                uv.x = uvRect.z - du;
            } else {
                r.max.x = rect.min.x + w;
                uv.z = uvRect.x + du;
            }
        } else if (fillMethod == FillMethod::Vertical) {
            // Screen y grows downwards and texture v with it, so "bottom" is the rect's max.
            const float h = rect.height() * fillAmount_;
            const float dv = (uvRect.w - uvRect.y) * fillAmount_;
            if (fillOrigin == 1) {
                r.max.y = rect.min.y + h;
                uv.w = uvRect.y + dv;
            } else {
                r.min.y = rect.max.y - h;
                uv.y = uvRect.w - dv;
            }
        } else if (fillAmount_ < 1.0f) {
            // A full dial skips this branch and is drawn below as a plain rectangle.
            return PopulateRadial(ctx, rect, col);
        }
    }

    const float rounding = type == ImageType::Simple && std::isfinite(cornerRadius)
                               ? std::max(0.0f, cornerRadius * ctx.scale)
                               : 0.0f;
    const ImVec2 p0(r.min.x, r.min.y), p1(r.max.x, r.max.y);
    if (texture_ != 0) {
        ctx.list->AddImageRounded(ToTextureId(texture_), p0, p1, ImVec2(uv.x, uv.y), ImVec2(uv.z, uv.w), col,
                                  rounding);
    } else {
        ctx.list->AddRectFilled(p0, p1, col, rounding);
    }
}

// A fan from the rect's centre to its border. The border is straight between corners, so the
// start point, the corners swept over and the end point describe the filled area exactly.
void Image::PopulateRadial(UiDrawContext& ctx, const UiRect& rect, uint32_t col) const {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const Vector2 c = rect.center();
    const Vector2 half = rect.size() * 0.5f;
    // Angles on screen (y down): 0 points right and growing angles turn clockwise.
    static constexpr float kStart[4] = {0.25f, 0.0f, 0.75f, 0.5f};  // bottom, right, top, left
    // The clamp keeps an out-of-range origin inside the table: 7 reads entry 3, the left side.
    const float start = kStart[std::clamp(fillOrigin, 0, 3)] * kTau;
    const float sweep = fillAmount_ * kTau * (fillClockwise ? 1.0f : -1.0f);

    const auto border = [&](float a) {
        const Vector2 d(std::cos(a), std::sin(a));
        // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
        // leaves the rect. A ray almost parallel to a side gets a huge distance instead of a
        // division by nearly zero.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };

    // At most six entries are used: the start, four corners and the end.
    Vector2 points[7];
    int n = 0;
    points[n++] = border(start);
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    float offsets[4];
    int m = 0;
    for (float a : cornerAngles) {
        // Measures how far each corner lies from the start in the fill direction, wrapped into one
        // turn. On a square filled clockwise from the bottom (90 degrees), the corner at 45
        // degrees gives -45, which wraps to 315.
        float rel = std::fmod((a - start) * (fillClockwise ? 1.0f : -1.0f), kTau);
        if (rel < 0.0f) rel += kTau;
        // Corners exactly at the start or end are left out, since those points are added
        // separately. Half of that square sweeps 180 degrees and keeps the corners at 45 and 135.
        if (rel > 0.0f && rel < std::abs(sweep)) offsets[m++] = rel;
    }
    // At most four corners: an insertion sort (std::sort here trips a false GCC 12 bounds warning).
    for (int i = 1; i < m; ++i)
        for (int j = i; j > 0 && offsets[j] < offsets[j - 1]; --j)
            std::swap(offsets[j], offsets[j - 1]);
    for (int i = 0; i < m; ++i)
        points[n++] = border(start + offsets[i] * (fillClockwise ? 1.0f : -1.0f));
    points[n++] = border(start + sweep);

    const bool textured = texture_ != 0;
    // Solid triangles sample the atlas's white pixel, which leaves the vertex colour unchanged.
    const ImVec2 white = ctx.list->_Data->TexUvWhitePixel;
    const auto uvAt = [&](Vector2 p) {
        if (!textured) return white;
        const Vector2 t = (p - rect.min) / rect.size();
        return ImVec2(uvRect.x + (uvRect.z - uvRect.x) * t.x, uvRect.y + (uvRect.w - uvRect.y) * t.y);
    };

    if (textured) ctx.list->PushTextureID(ToTextureId(texture_));
    // The centre adds one vertex to the n border points, and each neighbouring pair of points
    // makes a triangle: 4 points need 9 indices and 5 vertices.
    ctx.list->PrimReserve((n - 1) * 3, n + 1);
    // Read after the texture push and the reserve, either of which can restart vertex numbering,
    // and before the vertex writes, which advance it.
    const ImDrawIdx base = static_cast<ImDrawIdx>(ctx.list->_VtxCurrentIdx);
    ctx.list->PrimWriteVtx(ImVec2(c.x, c.y), uvAt(c), col);
    for (int i = 0; i < n; ++i)
        ctx.list->PrimWriteVtx(ImVec2(points[i].x, points[i].y), uvAt(points[i]), col);
    for (int i = 0; i < n - 1; ++i) {
        ctx.list->PrimWriteIdx(base);
        ctx.list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        ctx.list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    if (textured) ctx.list->PopTextureID();
}

}  // namespace titan
