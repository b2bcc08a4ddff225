#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

// The emoji a custom reminder ends with; the value indexes MyNotificationScript::SmiliesStr.
enum class Simlies {
    smilie,
    WOW,
    ThumbsUp,
    Car,
    Robot,
    Medal,
    Snake,
    Bee,
    Bike,
    Gun,
    AirPlane,
    Heart,
    GiftBox
};

// One custom reminder: its text, the emoji after it, and how long after leaving it fires.
struct NotifParam {
    Simlies smily = Simlies::smilie;
    double hours = 24.0;
    std::string notificationTxt;
};

// Reminders while the player is away: scheduled when the app is paused, all cancelled when it
// comes back. Lives on an object that survives scene loads, so leaving from any screen counts.
class MyNotificationScript : public Component {
    TITAN_COMPONENT(MyNotificationScript, Component)

public:
    static void Bind(ClassBinder<MyNotificationScript>& b);

    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kLargeIcon = "icon_0";
    static constexpr double kRepeatSeconds = 24.0 * 3600.0 + 60.0;  // a minute later each day

    static inline Ref<MyNotificationScript> instance;  // the surviving one

    bool inTesting = false;  // the daily reminder after 10 s instead of 3 h
    bool triggerCustomNotification = false;
    std::vector<NotifParam> notification;
    std::string repeatNotificationTxt;
    std::string GameName;
    std::vector<std::string> SmiliesStr;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void TriggerNotficationDaily();
    // Returns the reminder's id.
    int TriggerNotifcation(const std::string& title, const std::string& Notiftext, double hours, bool repeat);
    void CancelAll();

    // A custom entry's text followed directly by its emoji (none for a value outside the table).
    std::string CustomText(const NotifParam& entry) const;

private:
    void FillTables();
};

}  // namespace titan
