/*
 * Schedules reminders when the app is paused and clears them when it resumes or launches. Awake
 * keeps a single instance alive across scenes, and OnApplicationPause does the work on that
 * instance alone. Each pause schedules the repeating reminder, while the custom list goes out on
 * one pause only, remembered in Prefs. All of them pass through TriggerNotifcation, which turns a
 * delay in hours into an absolute fire time.
 */
#include "frontend/MyNotificationScript.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalNotifications.h"
#include "frontend/ProgressStore.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MyNotificationScript)

namespace {
// The comma expression runs Register for its effect and yields true, which gives the constant its
// value.
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { MyNotificationScript::instance = nullptr; }), true);

constexpr int kHighImportance = 4;
}  // namespace

void MyNotificationScript::Bind(ClassBinder<MyNotificationScript>& b) {
    b.StaticField("instance", &MyNotificationScript::instance)
        .Field("inTesting", &MyNotificationScript::inTesting)
        .Field("triggerCustomNotification", &MyNotificationScript::triggerCustomNotification)
        .Field("notification", &MyNotificationScript::notification)
        .Field("repeatNotificationTxt", &MyNotificationScript::repeatNotificationTxt)
        .Field("GameName", &MyNotificationScript::GameName)
        .Field("SmiliesStr", &MyNotificationScript::SmiliesStr)
        .Op("TriggerNotficationDaily", &MyNotificationScript::TriggerNotficationDaily)
        .Op("CancelAll", &MyNotificationScript::CancelAll);
}

// The first instance wins. A later copy destroys its whole game object and returns before
// CancelAll, so it leaves the survivor's reminders alone.
void MyNotificationScript::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
    // A launch is a return to the game too: reminders left by a run that ended in the background
    // (quit while paused) would otherwise pile up, one more daily reminder per run.
    CancelAll();
}

void MyNotificationScript::Start() {
    FillTables();
}

// The order must match Simlies, since the enum value is the index: Car is 3 and picks the fourth
// entry. Any emoji list or game name set through the binder is overwritten here.
void MyNotificationScript::FillTables() {
    SmiliesStr = {"😀", "😮", "👍", "🏎", "🤖", "🏆", "🐍", "🐝", "🏍", "🔫", "🛩", "😍", "🎁"};
    GameName = std::string(Application::productName());
}

void MyNotificationScript::OnApplicationPause(bool paused) {
    if (instance.get() != this) return;  // a duplicate on its way out
    if (!paused) {
        CancelAll();
        return;
    }
    // The app can be left before this component's first Start.
    if (SmiliesStr.empty()) FillTables();
    TriggerNotficationDaily();
    // The key is set before the custom reminders are sent, so later pauses, in this run or
    // another, schedule just the daily one.
    if (triggerCustomNotification && !ProgressStore::IsSet(ProgressStore::kIsFirstTime)) {
        Prefs::SetInt(ProgressStore::kIsFirstTime, 1);
        for (const NotifParam& entry : notification)
            TriggerNotifcation(GameName, CustomText(entry), entry.hours, false);
    }
}

void MyNotificationScript::TriggerNotficationDaily() {
    // The delay is in hours: 10.0 / 3600.0 becomes 10 seconds once TriggerNotifcation multiplies
    // by 3600, and 3.0 becomes 10800 seconds.
    const double hours = inTesting ? 10.0 / 3600.0 : 3.0;
    TriggerNotifcation(GameName, repeatNotificationTxt, hours, true);
}

// The channel is registered on each call, before the notification that names it is sent. A
// repeating reminder comes again after 86400 + 60 = 86460 seconds; an interval of 0.0 marks a
// single one.
int MyNotificationScript::TriggerNotifcation(const std::string& title, const std::string& Notiftext,
                                             double hours, bool repeat) {
    LocalNotifications::RegisterChannel(kChannelId, "Default Channel", kHighImportance,
                                        "Generic notifications");
    const uint64_t fireTime = Clock::NowTicks() + Clock::SecondsToTicks(hours * 3600.0);
    return LocalNotifications::SendNotification(title, Notiftext, fireTime, repeat ? kRepeatSeconds : 0.0,
                                                kLargeIcon, kChannelId);
}

void MyNotificationScript::CancelAll() {
    LocalNotifications::CancelAllNotifications();
}

std::string MyNotificationScript::CustomText(const NotifParam& entry) const {
    // A negative value turns into a huge unsigned index, so one test covers both ends. Value 12
    // adds the last emoji; 13, or an unfilled table, gives the text alone.
    const auto index = static_cast<size_t>(entry.smily);
    if (index >= SmiliesStr.size()) return entry.notificationTxt;
    return entry.notificationTxt + SmiliesStr[index];
}

}  // namespace titan
