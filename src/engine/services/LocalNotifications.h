#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/services/NotificationService.h"

namespace titan {

// Local reminders, reachable from anywhere. Fire times are Clock ticks, so the driver's
// clock-advance brings them due. Without an installed back end the store-backed one serves.
class LocalNotifications {
public:
    static void RegisterChannel(std::string_view id, std::string_view name, int importance,
                                std::string_view description);
    // Returns the reminder's id. repeatSeconds 0 fires once.
    static int SendNotification(std::string_view title, std::string_view text, uint64_t fireTime,
                                double repeatSeconds = 0.0, std::string_view largeIcon = {},
                                std::string_view channel = "default");
    static void CancelNotification(int id);
    static void CancelAllNotifications();
    static size_t ScheduledCount();
    static std::vector<ScheduledNotification> Scheduled();
    static std::vector<NotificationChannel> Channels();

    // For `titan --notifications`: one line per reminder, or a line saying there are none.
    static void PrintSchedule(std::FILE* out);

    static void Update();  // by ServicesSystem: delivers what is due, about once a second
    static void Install(std::unique_ptr<NotificationService> service);
    static NotificationService& Service();
    static void Reset();
};

}  // namespace titan
