#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace titan {

template <class T>
class ClassBinder;
struct UiDrawContext;

// Anything the interface draws. A graphic that is a raycast target catches pointers (even when
// fully transparent), so a shown panel blocks what lies behind it.
class Graphic : public Component {
    TITAN_COMPONENT(Graphic, Component)

public:
    static void Bind(ClassBinder<Graphic>& b);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Emits this graphic's geometry for its screen rect. The base class draws nothing: an
    // invisible hit area.
    virtual void Populate(UiDrawContext& ctx, const UiRect& rect);

    // color times the tint of the selectable (button, slider...) that drives this graphic.
    Color DrawColor() const;
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

private:
    Color stateTint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace titan
