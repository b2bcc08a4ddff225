/*
 * Counts down the selected level's own entry of timeTotal, shows what is left and asks UIManager
 * for the lost screen when less than a second remains. Update still runs after that, so lost_ and
 * UIManager's resultStatus decide whether a loss may start.
 */
#include "play/TimerForCreeper.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/UIManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(TimerForCreeper)

namespace {
// Whole part toward zero, written without a sign for -0.
int Whole(float value) {
    return static_cast<int>(std::trunc(value));
}
}  // namespace

void TimerForCreeper::Bind(ClassBinder<TimerForCreeper>& b) {
    using T = TimerForCreeper;
    b.Field("timeTotal", &T::timeTotal)
        .Field("minutes", &T::minutes)
        .Field("seconds", &T::seconds)
        .Field("timeText", &T::timeText);
}

// Parts are cut, not rounded: 125.9 gives "Time: 2:5".
std::string TimerForCreeper::TimeText(float remaining) {
    return "Time: " + std::to_string(Whole(remaining / 60.0f)) + ":" +
           std::to_string(Whole(std::fmod(remaining, 60.0f)));
}

void TimerForCreeper::Start() {
    if (timeText) timeText->gameObject()->SetActive(true);
}

void TimerForCreeper::Update() {
    const int n = GameManager::SelectedLevel();
    if (n < 1 || static_cast<size_t>(n) > timeTotal.size()) {
        if (!warned_) Log::Warning("TimerForCreeper: no countdown for level " + std::to_string(n));
        warned_ = true;
        return;
    }
    // A reference, so the time taken off stays in the list for the next frame.
    float& left = timeTotal[static_cast<size_t>(n - 1)];
    left -= Time::deltaTime();
    minutes = std::trunc(left / 60.0f);
    seconds = std::trunc(std::fmod(left, 60.0f));
    if (timeText) timeText->text = TimeText(left);
    // Both parts must be used up: 60.5 has 0 seconds but 1 minute and goes on, while 0.9 gives 0
    // and 0 and ends.
    if (minutes == 0.0f && seconds <= 0.0f) {
        UIManager* ui = UIManager::instance.get();
        // A level won in the last seconds stays won: its screen comes 2 s after the winning
        // kill, later than the countdown's would.
        const bool wonPending = ui && ui->resultStatus;
        if (ui && !wonPending && !lost_.IsRunning()) lost_ = StartSequence(ui->GameOverUI(0, kLostDelay));
        seconds = 0.0f;
    }
}

}  // namespace titan
