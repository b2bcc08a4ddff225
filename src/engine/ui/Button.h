#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ButtonCall.h"
#include "engine/ui/Selectable.h"

namespace titan {

template <class T>
class ClassBinder;

// A clickable widget. Mouse, touch and the automation driver all end in Click(), which does
// nothing unless the button is interactable and active.
class Button : public Selectable {
    TITAN_COMPONENT(Button, Selectable)

public:
    static void Bind(ClassBinder<Button>& b);

    std::vector<ButtonCall> onClick;                   // wired by scene content
    std::vector<std::function<void()>> onClickNative;  // wired by code

    // Played on every click of every button (the press sound).
    static std::function<void()> onAnyClick;

    void AddCall(Component* target, std::string operation, Value argument = {});
    void AddListener(std::function<void()> listener) { onClickNative.push_back(std::move(listener)); }

    // Whether it fired.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace titan
