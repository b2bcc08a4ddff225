/*
 * Forwards reminder calls to one replaceable back end and polls it for due reminders. The back end
 * is created on first use as StoreNotifications unless one was installed, and it assigns the ids
 * and holds the schedule. Update, driven by frames, throttles itself on unscaled time but passes
 * Clock ticks to Deliver, so due times follow the adjustable clock. Reset, also registered for the
 * class-wide reset, drops the back end and the throttle.
 */
#include "engine/services/LocalNotifications.h"

#include <string>

#include "engine/core/ClassWideReset.h"
#include "engine/core/Time.h"
#include "engine/services/Clock.h"
#include "engine/services/StoreNotifications.h"

namespace titan {
namespace {
std::unique_ptr<NotificationService> gService;
// Far enough in the past that the first Update checks at once.
float gLastCheck = -1e9f;
constexpr float kCheckInterval = 1.0f;

[[maybe_unused]] const bool kRegistered =
    (ClassWideReset::Register([] { LocalNotifications::Reset(); }), true);
}  // namespace

// The reference holds only until Install or Reset replaces the back end, so fetch it anew for each
// use. Installing null brings the default back on the next call.
NotificationService& LocalNotifications::Service() {
    if (!gService) gService = std::make_unique<StoreNotifications>();
    return *gService;
}

void LocalNotifications::Install(std::unique_ptr<NotificationService> service) {
    gService = std::move(service);
}

void LocalNotifications::RegisterChannel(std::string_view id, std::string_view name, int importance,
                                         std::string_view description) {
    Service().RegisterChannel({std::string(id), std::string(name), importance, std::string(description)});
}

int LocalNotifications::SendNotification(std::string_view title, std::string_view text, uint64_t fireTime,
                                         double repeatSeconds, std::string_view largeIcon,
                                         std::string_view channel) {
    ScheduledNotification n;
    n.title = title;
    n.text = text;
    n.fireTime = fireTime;
    // Zero, negative and NaN seconds all become 0 ticks, which means the reminder fires once.
    n.repeatInterval = Clock::SecondsToTicks(repeatSeconds);
    n.largeIcon = largeIcon;
    n.channel = channel;
    return Service().Schedule(std::move(n));
}

void LocalNotifications::CancelNotification(int id) {
    Service().Cancel(id);
}
void LocalNotifications::CancelAllNotifications() {
    Service().CancelAll();
}
size_t LocalNotifications::ScheduledCount() {
    return Service().Scheduled().size();
}
std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return Service().Scheduled();
}
std::vector<NotificationChannel> LocalNotifications::Channels() {
    return Service().Channels();
}

void LocalNotifications::PrintSchedule(std::FILE* out) {
    const auto list = Scheduled();
    if (list.empty()) {
        std::fprintf(out, "No reminders are scheduled.\n");
        return;
    }
    for (const auto& n : list) {
        std::string repeat;
        // Whole seconds only: 864,000,000,000 ticks print as ", every 86400 s".
        if (n.repeatInterval)
            repeat = ", every " + std::to_string(n.repeatInterval / Clock::kTicksPerSecond) + " s";
        std::fprintf(out, "#%d  %s  [%s%s]  %s: %s\n", n.id, Clock::Format(n.fireTime).c_str(),
                     n.channel.c_str(), repeat.c_str(), n.title.c_str(), n.text.c_str());
    }
}

void LocalNotifications::Update() {
    const float now = Time::unscaledTime();
    // Without this, checks would stop until the new engine's time had passed the old reading.
    if (now < gLastCheck) gLastCheck = -1e9f;  // a new engine restarted unscaled time
    if (now - gLastCheck < kCheckInterval) return;
    gLastCheck = now;
    Service().Deliver(Clock::NowTicks());
}

void LocalNotifications::Reset() {
    gService.reset();
    gLastCheck = -1e9f;
}

}  // namespace titan
