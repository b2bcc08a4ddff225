#include "play/FormSwitchKey.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace titan {

TITAN_DEFINE_COMPONENT(FormSwitchKey)

void FormSwitchKey::Bind(ClassBinder<FormSwitchKey>& b) {
    b.Field("key", &FormSwitchKey::key).Field("buttons", &FormSwitchKey::buttons);
}

void FormSwitchKey::Update() {
    // While the game stands (pause, results, the typed intro) a panel covers the buttons.
    if (!Input::GetKeyDown(key) || Time::timeScale() == 0.0f) return;
    // Click does nothing on a hidden button; the first one shown takes the press.
    for (const Ref<Button>& button : buttons)
        if (button && button->Click()) return;
}

}  // namespace titan
