#pragma once

#include "engine/core/Component.h"

namespace titan {

template <class T>
class ClassBinder;

// Clips the drawing and hit testing of this object's descendants to its rect.
class Mask : public Component {
    TITAN_COMPONENT(Mask, Component)

public:
    static void Bind(ClassBinder<Mask>& b);
    bool showMaskGraphic = true;
};

}  // namespace titan
