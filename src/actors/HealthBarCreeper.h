#pragma once

#include "engine/core/Component.h"

namespace titan {

class Health;
class RectTransform;
class Text;

// The Creeper-mode bar of the robot form. After every other update it shows its target's health
// over its maximum, whatever others wrote into Value during the frame, and hides at zero.
class HealthBarCreeper : public Component {
    TITAN_COMPONENT(HealthBarCreeper, Component)

public:
    static void Bind(ClassBinder<HealthBarCreeper>& b);

    Ref<GameObject> Target;
    float Value = 1.0f;  // shown fraction, 0 to 1
    bool HideWhenDead = true;
    bool HideWhenNone = false;
    Ref<RectTransform> BackgroundRect;
    Ref<RectTransform> FillRect;
    Ref<Text> Name;
    Ref<GameObject> cachedTarget;
    Ref<Health> cachedHealth;

    void LateUpdate() override;

    bool shown() const { return shown_; }

private:
    void Show(bool shown);

    bool shown_ = true;
};

}  // namespace titan
