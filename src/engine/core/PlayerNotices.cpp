/*
 * Queues messages for the player in one static list, oldest first: Post adds at the back, Current
 * and Dismiss work on the front.
 */
#include "engine/core/PlayerNotices.h"

#include <algorithm>

namespace titan {

void PlayerNotices::Post(std::string_view text, Kind kind) {
    if (text.empty()) return;
    // Only the text counts, so a repeat with another kind is dropped too, before it can push out
    // the oldest.
    if (std::any_of(unread.begin(), unread.end(), [&](const Notice& n) { return n.text == text; })) return;
    if (unread.size() >= kMaxUnread) unread.erase(unread.begin());
    unread.push_back({nextId++, kind, std::string(text)});
}

bool PlayerNotices::HasUnread() {
    return !unread.empty();
}

const PlayerNotices::Notice* PlayerNotices::Current() {
    return unread.empty() ? nullptr : &unread.front();
}

void PlayerNotices::Dismiss() {
    if (!unread.empty()) unread.erase(unread.begin());
}

const std::vector<PlayerNotices::Notice>& PlayerNotices::Unread() {
    return unread;
}

void PlayerNotices::Reset() {
    unread.clear();
    nextId = 1;
}

}  // namespace titan
