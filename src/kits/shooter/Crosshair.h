#pragma once

#include "engine/ui/Graphic.h"

namespace titan {

// The aiming cross in the middle of its rect, with a gap that widens with `spread`.
class Crosshair : public Graphic {
    TITAN_COMPONENT(Crosshair, Graphic)

public:
    static void Bind(ClassBinder<Crosshair>& b);

    Crosshair() { raycastTarget = false; }

    float armLength = 14.0f;  // canvas units
    float gap = 6.0f;
    float thickness = 3.0f;
    float spread = 0.0f;  // 0..1, widens the gap (recoil)

    void Populate(UiDrawContext& ctx, const UiRect& rect) override;
};

}  // namespace titan
