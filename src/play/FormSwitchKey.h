#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Button;

// The keyboard's form switch: the key presses whichever FORM button the player can see, so it
// obeys the same rules as a touch (no switch while one runs, none once the controls are hidden,
// none while the game stands under a panel).
class FormSwitchKey : public Component {
    TITAN_COMPONENT(FormSwitchKey, Component)

public:
    static void Bind(ClassBinder<FormSwitchKey>& b);

    std::string key = "C";
    std::vector<Ref<Button>> buttons;

    void Update() override;
};

}  // namespace titan
