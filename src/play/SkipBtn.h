#pragma once

#include "engine/core/Component.h"

namespace titan {

// The intro's skip button: ends the intro camera, and only the first skip shows the landing
// instructions, because the count is set after the camera is switched off.
class SkipBtn : public Component {
    TITAN_COMPONENT(SkipBtn, Component)

public:
    static void Bind(ClassBinder<SkipBtn>& b);

    void skipbtn();
};

}  // namespace titan
