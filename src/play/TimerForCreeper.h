#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Text;

// The Creeper-mode countdown on GameManager.Timecreeper: runs in game time from the moment the
// landing instructions are confirmed, shows "Time: M:S", and loses the level under one second.
class TimerForCreeper : public Component {
    TITAN_COMPONENT(TimerForCreeper, Component)

public:
    static void Bind(ClassBinder<TimerForCreeper>& b);

    static constexpr float kLostDelay = 0.5f;

    std::vector<float> timeTotal;  // seconds left, one entry per Creeper level (index = level - 1)
    float minutes = 0.0f;
    float seconds = 0.0f;
    Ref<Text> timeText;

    // "Time: " + whole minutes + ":" + whole seconds within the minute, no leading zeros.
    static std::string TimeText(float remaining);

    void Start() override;
    void Update() override;

private:
    // One lost sequence pending at a time: an expired countdown asks again every frame, and a
    // sequence per frame would pile up for as long as the lost screen stays up.
    SequenceHandle lost_;
    bool warned_ = false;
};

}  // namespace titan
