#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace titan {

// The trigger the player carries round the level: touching a "Reach" marker takes the player out
// of any vehicle, hides the marker and wins the level.
class TagDetector : public Component {
    TITAN_COMPONENT(TagDetector, Component)

public:
    static void Bind(ClassBinder<TagDetector>& b);

    // Set by the vehicle wiring: takes the player out of the vehicle it drives. Unset on foot.
    static inline std::function<void()> takePlayerOutOfVehicle;
    static void ResetClassWide();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace titan
