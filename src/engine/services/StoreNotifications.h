#pragma once

#include "engine/services/NotificationService.h"

namespace titan {

// Keeps the schedule in the settings store, as JSON under reserved keys (the store offers typed
// values, not its database handle, and one string per list keeps every change one committed write).
// Due reminders go to the desktop's notify-send, only in a window session and only when it exists.
class StoreNotifications : public NotificationService {
public:
    static constexpr const char* kScheduleKey = "__notifications";
    static constexpr const char* kChannelsKey = "__notification_channels";
    static constexpr const char* kNextIdKey = "__notification_next_id";

    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() override;
    int Schedule(ScheduledNotification notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() override;
    void Deliver(uint64_t nowTicks) override;

private:
    void Save(const std::vector<ScheduledNotification>& list);
    static void Show(const ScheduledNotification& n);
};

}  // namespace titan
