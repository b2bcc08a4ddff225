#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/ButtonCall.h"
#include "engine/ui/Selectable.h"

namespace titan {

template <class T>
class ClassBinder;
class Graphic;

// An on/off switch (sound, music, vibration). A click flips it; the check mark graphic shows
// while it is on.
class Toggle : public Selectable {
    TITAN_COMPONENT(Toggle, Selectable)

public:
    static void Bind(ClassBinder<Toggle>& b);

    Ref<Graphic> graphic;  // the check mark
    Event<bool> onValueChanged;
    std::vector<ButtonCall> onValueChangedCalls;  // an entry without argument receives the state

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises on change
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnEnable() override { UpdateGraphic(); }

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

}  // namespace titan
