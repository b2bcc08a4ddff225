/*
 * Keeps one counter per watched event name and carries its total over restarts. Watch subscribes
 * and puts the entry last, Count adds the current watch's raises to those banked from earlier
 * watches, and Rearm, called after a restart, banks and subscribes again.
 */
#include "app/DriverEvents.h"

#include <algorithm>

namespace titan {

bool DriverEvents::Watch(const std::string& name, std::string& error) {
    auto watch = ClassEvents::Start(name);
    if (!watch) {
        error = "no class-wide event is named '" + name + "'; known:";
        for (const std::string& known : ClassEvents::Names())
            error += " " + known;
        return false;
    }
    // Watching a name again drops its old entry, so its total restarts at zero and it becomes the
    // one an empty name selects in Count.
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
    entries_.push_back({name, 0, std::move(watch)});
    return true;
}

std::optional<int> DriverEvents::Count(const std::string& name, std::string& error) const {
    if (entries_.empty()) {
        error = "no event is watched (use watch-event CLASS.EVENT first)";
        return std::nullopt;
    }
    auto it = name.empty() ? std::prev(entries_.end())
                           : std::find_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) {
        error = "'" + name + "' is not watched";
        return std::nullopt;
    }
    // Only a restart may end a watch; anything else clearing the event would make the count lie.
    if (!it->watch->live()) {
        error = "the event " + it->name + " dropped its subscribers, so its raises are no longer counted";
        return std::nullopt;
    }
    return it->before + it->watch->count();
}

void DriverEvents::Rearm() {
    for (Entry& e : entries_) {
        // Bank the old watch's count before the assignment below destroys it: 3 banked and 2
        // counted make 5.
        e.before += e.watch->count();
        e.watch = ClassEvents::Start(e.name);
    }
}

}  // namespace titan
