#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

// Sentences the player must read on screen, not only in the log: a save restored from its copy,
// progress that cannot be kept, a purchase that could not be saved. Anyone posts; the interface
// shows the oldest unread one as a banner until the player dismisses it or it times out.
class PlayerNotices {
public:
    enum class Kind { Info, Warning, Error };

    struct Notice {
        uint64_t id;  // increases with every post, so a banner knows when it shows a new one
        Kind kind;
        std::string text;
    };

    // A text equal to one still unread is not posted twice.
    static void Post(std::string_view text, Kind kind = Kind::Warning);
    static bool HasUnread();
    static const Notice* Current();  // the oldest unread notice, or null
    static void Dismiss();           // marks Current() as read
    static const std::vector<Notice>& Unread();
    static void Reset();  // for test fixtures

private:
    static constexpr size_t kMaxUnread = 8;  // past this the oldest goes: a stuck disk must not grow a list
    static inline std::vector<Notice> unread;
    static inline uint64_t nextId = 1;
};

}  // namespace titan
