/*
 * Reveals a string in a Text box character by character, replaying the box's sound each time.
 * Start moves the string aside and launches TypeText, a sequence that appends a character, waits
 * and repeats.
 */
#include "frontend/AutoTyper.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AutoTyper)

void AutoTyper::Bind(ClassBinder<AutoTyper>& b) {
    b.Field("textBox", &AutoTyper::textBox).Field("text", &AutoTyper::text);
}

void AutoTyper::Start() {
    toType_ = text;
    if (!toType_.empty()) text.clear();
    StartSequence(TypeText());
}

Sequence AutoTyper::TypeText() {
    // Whole UTF-8 characters, so a name with accents never shows half a letter.
    size_t i = 0;
    while (i < toType_.size()) {
        size_t len = 1;
        const auto lead = static_cast<unsigned char>(toType_[i]);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // A string cut off inside a character, say with 0xC3 as its last byte, gets len 1 instead
        // of 2, so i stops exactly at the end.
        len = std::min(len, toType_.size() - i);
        // Looked up again after each wait, since the box can be destroyed in between.
        Text* box = textBox.get();
        if (!box) co_return;  // the widget went away mid-sentence
        if (auto* sound = box->GetComponent<AudioSource>()) {
            sound->Stop();
            sound->Play();
        }
        box->text += toType_.substr(i, len);
        i += len;
        co_await Wait(kLetterSeconds);
    }
}

}  // namespace titan
