#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace titan {

template <class T>
class ClassBinder;

// An on-screen button bound to an input button name ("Fire", "Grenade"): held while any
// finger is on it.
class HoldButton : public Selectable {
    TITAN_COMPONENT(HoldButton, Selectable)

public:
    static void Bind(ClassBinder<HoldButton>& b);

    std::string buttonName = "Fire";

    bool isHeld() const { return holds_ > 0; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    int source() const;
    int holds_ = 0;
    std::string heldName_;  // the name pressed, in case content renames the button meanwhile
};

}  // namespace titan
