/*
 * Keeps channels and reminders as two JSON arrays in Prefs, with the next id under a key of its
 * own. Nothing is cached: each change reads a whole array, edits it and writes it back. Scheduled
 * turns the stored entries into structs sorted by time, and Schedule, Cancel and Deliver all build
 * on it and finish through Save. Deliver shows what is due, then drops one-shot reminders and
 * moves repeating ones forward.
 */
#include "engine/services/StoreNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/services/Application.h"
#include "engine/services/ProcessLauncher.h"

namespace titan {
namespace {

using nlohmann::json;

// The stored text may be damaged or written by an older build: read what is sound, skip the rest.
json ReadArray(const char* key) {
    const std::string text = Prefs::GetString(key, "[]");
    // The false turns exceptions off: bad text gives a discarded value, which the next test
    // catches.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        Log::Warning(std::string("Notifications: stored value \"") + key + "\" is damaged; starting empty");
        return json::array();
    }
    return parsed;
}

// A missing key or a value of the wrong kind yields the fallback, so one bad field does not cost
// the whole entry.
template <class T>
T Get(const json& o, const char* key, T fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else {
        return it->is_number() ? it->get<T>() : fallback;
    }
}

void WriteArray(const char* key, const json& array) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw on a title with broken bytes.
    Prefs::SetString(key, array.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace

void StoreNotifications::RegisterChannel(const NotificationChannel& channel) {
    json list = ReadArray(kChannelsKey);
    json entry = {{"id", channel.id},
                  {"name", channel.name},
                  {"importance", channel.importance},
                  {"description", channel.description}};
    for (auto& c : list) {
        // Registering a known id again overwrites that entry in place, so repeated calls at
        // start-up add no duplicates.
        if (c.is_object() && Get<std::string>(c, "id", "") == channel.id) {
            c = entry;
            WriteArray(kChannelsKey, list);
            return;
        }
    }
    list.push_back(entry);
    WriteArray(kChannelsKey, list);
}

std::vector<NotificationChannel> StoreNotifications::Channels() {
    std::vector<NotificationChannel> out;
    for (const auto& c : ReadArray(kChannelsKey)) {
        if (!c.is_object()) continue;
        out.push_back({Get<std::string>(c, "id", ""), Get<std::string>(c, "name", ""),
                       Get<int>(c, "importance", 3), Get<std::string>(c, "description", "")});
    }
    return out;
}

int StoreNotifications::Schedule(ScheduledNotification n) {
    // Raises a stored zero or negative value to 1. The next id is written before the reminder is
    // saved: with 7 stored, this reminder gets 7 and 8 is kept for the next. At the largest int
    // the count returns to 1, avoiding overflow.
    int id = std::max(1, Prefs::GetInt(kNextIdKey, 1));
    Prefs::SetInt(kNextIdKey, id == std::numeric_limits<int>::max() ? 1 : id + 1);
    n.id = id;
    auto list = Scheduled();
    list.push_back(std::move(n));
    Save(list);
    return id;
}

void StoreNotifications::Cancel(int id) {
    auto list = Scheduled();
    // An unknown id removes nothing, and the list is saved again with the same reminders.
    std::erase_if(list, [id](const ScheduledNotification& n) { return n.id == id; });
    Save(list);
}

void StoreNotifications::CancelAll() {
    Save({});
}

// Entries that are not objects are skipped, and since the callers save what this returns, they
// vanish from the store at the next change.
std::vector<ScheduledNotification> StoreNotifications::Scheduled() {
    std::vector<ScheduledNotification> out;
    for (const auto& o : ReadArray(kScheduleKey)) {
        if (!o.is_object()) continue;
        ScheduledNotification n;
        n.id = Get<int>(o, "id", 0);
        n.title = Get<std::string>(o, "title", "");
        n.text = Get<std::string>(o, "text", "");
        n.fireTime = Get<uint64_t>(o, "fireTime", 0);
        n.repeatInterval = Get<uint64_t>(o, "repeatInterval", 0);
        n.largeIcon = Get<std::string>(o, "largeIcon", "");
        n.channel = Get<std::string>(o, "channel", "");
        out.push_back(std::move(n));
    }
    // Stable, so reminders due at the same tick keep the order in which they were stored.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.fireTime < b.fireTime; });
    return out;
}

void StoreNotifications::Save(const std::vector<ScheduledNotification>& list) {
    json array = json::array();
    for (const auto& n : list)
        array.push_back({{"id", n.id},
                         {"title", n.title},
                         {"text", n.text},
                         {"fireTime", n.fireTime},
                         {"repeatInterval", n.repeatInterval},
                         {"largeIcon", n.largeIcon},
                         {"channel", n.channel}});
    WriteArray(kScheduleKey, array);
}

// A reminder due exactly at nowTicks counts as due. The loop visits the whole list and does not
// sort again after moving repeats; the next Scheduled call restores the order. One Save at the end
// covers all changes, and none is made when nothing was due.
void StoreNotifications::Deliver(uint64_t nowTicks) {
    auto list = Scheduled();
    bool changed = false;
    for (auto it = list.begin(); it != list.end();) {
        if (it->fireTime > nowTicks) {
            ++it;
            continue;
        }
        Show(*it);
        changed = true;
        // One-shot reminders must leave here, because the division below needs an interval above
        // zero.
        if (it->repeatInterval == 0) {
            it = list.erase(it);
            continue;
        }
        // A reminder missed several times while the game was closed shows once, then resumes its rhythm.
        const uint64_t missed = (nowTicks - it->fireTime) / it->repeatInterval + 1;
        // With fireTime 100, an interval of 30 and now at 170, missed is 70 / 30 + 1 = 3 and the
        // next time is 190. The result lies after now, so one call shows a reminder once.
        it->fireTime += missed * it->repeatInterval;
        ++it;
    }
    if (changed) Save(list);
}

void StoreNotifications::Show(const ScheduledNotification& n) {
    Log::Info("Notification: " + n.title + " - " + n.text);
    // The log line above is written in any case; the desktop message needs both a window session
    // and notify-send on PATH.
    if (!Application::windowSession() || !ProcessLauncher::OnPath("notify-send")) return;
    std::vector<std::string> argv{"notify-send", "--app-name=" + std::string(Application::productName())};
    if (!n.largeIcon.empty()) argv.push_back("--icon=" + n.largeIcon);
    argv.push_back("--");  // a title starting with '-' is text, not an option
    argv.push_back(n.title);
    argv.push_back(n.text);
    // The result is not used: Deliver retires or moves the reminder even if the helper fails to
    // start.
    ProcessLauncher::Spawn(argv);
}

}  // namespace titan
