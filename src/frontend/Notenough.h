#pragma once

#include "engine/core/Component.h"

namespace titan {

// On the not-enough notice: it drifts up while shown, hides itself after a moment and goes back
// to where it was, so every showing starts from the same place.
class Notenough : public Component {
    TITAN_COMPONENT(Notenough, Component)

public:
    static void Bind(ClassBinder<Notenough>& b);

    float objposition_x = 0.0f;
    float objposition_y = 0.0f;
    float hideAfter = 1.6f;   // seconds of game time
    float riseSpeed = 40.0f;  // canvas units a second

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float shownFor_ = 0.0f;
};

}  // namespace titan
