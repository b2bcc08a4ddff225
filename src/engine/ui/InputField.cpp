/*
 * Holds a line of UTF-8 text, edits it by whole code points and reports changes and the end of an
 * edit. Player input passes through ApplyUser, while SetText applies only the character limit.
 * Changes go through Changed, which updates the view before calling listeners. Focus is shared
 * with the interface system, and losing it through DeactivateInputField raises end edit.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace titan {

TITAN_DEFINE_COMPONENT(InputField)

void InputField::Bind(ClassBinder<InputField>& b) {
    b.Property("text", &InputField::text, &InputField::SetText)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .ReadOnly("isFocused", &InputField::isFocused)
        .Op("SetTextFromUser", &InputField::SetTextFromUser)
        .Op("ActivateInputField", &InputField::ActivateInputField)
        .Op("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {

// UTF-8 continuation bytes have the top bits 10, so every other byte starts a character.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// Cuts at a whole character, never inside a multi-byte sequence.
std::string InputField::Limit(std::string s) const {
    if (characterLimit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // Cuts at the first byte of the character past the limit. With a limit of 2, "aéb" is cut
        // at byte 3, after both bytes of "é".
        if (count++ == characterLimit) {
            s.resize(i);
            break;
        }
    }
    return s;
}

std::string InputField::ApplyUser(const std::string& s) const {
    std::string v = validator ? validator(s) : s;
    // The validator's result is checked for valid UTF-8 as well, and the limit comes last so
    // neither step can exceed it.
    return Limit(Text::IsValidUtf8(v) ? std::move(v) : Text::Sanitize(v));
}

void InputField::SetText(std::string text) {
    std::string next = Limit(std::move(text));
    if (next == text_) return;
    text_ = std::move(next);
    Changed();
}

void InputField::SetTextFromUser(std::string text) {
    // A listener may destroy this field, so the reference is checked before any member is used
    // again.
    Ref<InputField> self(this);
    text_ = ApplyUser(text);
    Changed();
    if (!self) return;
    EndEdit();
}

void InputField::AppendFromUser(std::string_view utf8) {
    if (!IsInteractable() || utf8.empty()) return;
    std::string next = ApplyUser(text_ + std::string(utf8));
    if (next == text_) return;
    text_ = std::move(next);
    Changed();
}

void InputField::BackspaceFromUser() {
    if (!IsInteractable() || text_.empty()) return;
    // Steps back to the lead byte: in "aé" the cut moves from 2 to 1, removing both bytes of "é".
    size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuation(text_[cut]))
        --cut;
    std::string next = ApplyUser(text_.substr(0, cut));
    // A validator can undo the deletion by returning the old text, in which case no event is
    // raised.
    if (next == text_) return;
    text_ = std::move(next);
    Changed();
}

void InputField::Changed() {
    RefreshView();
    Ref<InputField> self(this);
    const std::string value = text_;
    ButtonCall::InvokeAll(onValueChanged, Value(value));
    if (!self) return;
    // The list and the text are local copies, so a listener may edit the list or destroy the field
    // during the loop.
    const auto natives = onValueChangedNative;
    for (const auto& fn : natives)
        if (fn) fn(value);
}

void InputField::EndEdit() {
    if (focused_)
        DeactivateInputField();  // ends the edit itself
    else {
        Ref<InputField> self(this);
        const std::string value = text_;
        ButtonCall::InvokeAll(onEndEdit, Value(value));
        if (!self) return;
        const auto natives = onEndEditNative;
        for (const auto& fn : natives)
            if (fn) fn(value);
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    if (UiSystem* ui = UiSystem::Current()) ui->Focus(this);
    RefreshView();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else runs, so a nested call returns at once and EndEdit takes its
    // event branch instead of coming back here.
    focused_ = false;
    if (UiSystem* ui = UiSystem::Current()) ui->ClearFocus(this);
    RefreshView();
    EndEdit();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // The caret shows in the first half of each second: at 3.7 the remainder 0.7 hides it.
    if (Text* t = textComponent.get()) t->SetCaretVisible(std::fmod(Time::unscaledTime(), 1.0f) < 0.5f);
}

void InputField::RefreshView() {
    if (Text* t = textComponent.get()) {
        t->text = text_;
        t->SetCaretVisible(focused_);
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace titan
