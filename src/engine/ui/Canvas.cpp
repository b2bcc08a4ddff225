#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Canvas)

void Canvas::Bind(ClassBinder<Canvas>& b) {
    b.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .ReadOnly("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::ScreenScale(Vector2 screen) const {
    if (!scaleWithScreenSize) return 1.0f;
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) ||
        !(screen.x > 0.0f && screen.y > 0.0f))
        return 1.0f;
    // Blending the logarithms keeps the scale symmetric: twice as wide and half as tall with a
    // match of 0.5 gives 1, where a linear blend would not.
    const float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace titan
