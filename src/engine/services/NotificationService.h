#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace titan {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // 0 none .. 4 high, as phone systems rank them
    std::string description;
};

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    uint64_t fireTime = 0;        // Clock ticks
    uint64_t repeatInterval = 0;  // ticks; 0 fires once
    std::string largeIcon;
    std::string channel;
};

// A back end that schedules reminders and shows them when due.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> Channels() = 0;
    virtual int Schedule(ScheduledNotification notification) = 0;  // returns the id it was given
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<ScheduledNotification> Scheduled() = 0;  // by fire time
    virtual void Deliver(uint64_t nowTicks) = 0;                 // shows and retires what is due
};

}  // namespace titan
