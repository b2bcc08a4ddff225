#pragma once

#include <cstdint>

#include "engine/ui/Graphic.h"

namespace titan {

template <class T>
class ClassBinder;

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// A solid or textured rectangle, optionally filled part way (health bars, cooldown dials).
// The texture is the renderer's GL texture id; 0 draws a solid colour.
class Image : public Graphic {
    TITAN_COMPONENT(Image, Graphic)

public:
    static void Bind(ClassBinder<Image>& b);

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    Vector4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    float cornerRadius = 0.0f;               // canvas units; simple solid or textured images

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1; NaN reads as 0
    uint32_t texture() const { return texture_; }
    void SetTexture(uint32_t glTexture) { texture_ = glTexture; }

    void Populate(UiDrawContext& ctx, const UiRect& rect) override;

private:
    void PopulateRadial(UiDrawContext& ctx, const UiRect& rect, uint32_t col) const;
    float fillAmount_ = 1.0f;
    uint32_t texture_ = 0;
};

}  // namespace titan
