#pragma once

#include <string>
#include <string_view>

namespace titan {

// The rules for the player's name, applied while it is typed and again whenever a stored name is
// read back (ProgressStore::PlayerName: the store may have been edited outside the game).
class ProfileName {
public:
    static constexpr int kMaxLength = 20;  // code points
    // A name the game wrote is at most 80 bytes; past this a stored value is not looked at, so a
    // huge one costs no more to clean than a short one.
    static constexpr size_t kMaxScanBytes = 1024;

    // Drops control characters, turns every byte that is not part of valid UTF-8 into U+FFFD and
    // keeps at most kMaxLength code points, from the first kMaxScanBytes bytes.
    static std::string Sanitize(std::string_view raw);
    // Empty, or nothing but spaces (including the Unicode blanks and zero-width marks).
    static bool IsBlank(std::string_view name);
};

}  // namespace titan
