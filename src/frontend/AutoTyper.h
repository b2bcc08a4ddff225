#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

class Text;

// Types `text` into `textBox` one letter at a time, with the box's own sound on every letter.
class AutoTyper : public Component {
    TITAN_COMPONENT(AutoTyper, Component)

public:
    static void Bind(ClassBinder<AutoTyper>& b);

    static constexpr float kLetterSeconds = 0.02f;  // game time, so a paused screen stops typing

    Ref<Text> textBox;  // its object carries the typing sound
    std::string text;

    void Start() override;

private:
    Sequence TypeText();

    std::string toType_;
};

}  // namespace titan
