#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonCall.h"
#include "engine/ui/Selectable.h"

namespace titan {

template <class T>
class ClassBinder;
class Text;
class Graphic;

// A one-line text entry. Clicking it takes keyboard focus; typed text, backspace and enter
// arrive from the interface system. Events: text changed on every change, end edit when
// editing finishes (enter, focus lost, or the driver's type).
class InputField : public Selectable {
    TITAN_COMPONENT(InputField, Selectable)

public:
    static void Bind(ClassBinder<InputField>& b);

    int characterLimit = 0;    // in characters (code points); 0 is no limit
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    // Applied to whatever the player enters, before the character limit.
    std::function<std::string(const std::string&)> validator;

    std::vector<ButtonCall> onValueChanged;  // entries without argument receive the text
    std::vector<ButtonCall> onEndEdit;
    std::vector<std::function<void(const std::string&)>> onValueChangedNative;
    std::vector<std::function<void(const std::string&)>> onEndEditNative;

    const std::string& text() const { return text_; }
    void SetText(std::string text);  // raises text changed when it changes
    // As if the player typed the whole text and pressed enter: text changed, then end edit.
    void SetTextFromUser(std::string text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit when focused

    // Keyboard entry while focused.
    void AppendFromUser(std::string_view utf8);
    void BackspaceFromUser();

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;

protected:
    void OnDisable() override;
    void OnEnable() override { RefreshView(); }

private:
    friend class UiSystem;
    // When the interface itself goes away: no game code runs from a teardown.
    void DropFocusQuietly() { focused_ = false; }

    std::string Limit(std::string text) const;
    std::string ApplyUser(const std::string& text) const;
    void Changed();
    void EndEdit();
    void RefreshView();

    std::string text_;
    bool focused_ = false;
};

}  // namespace titan
