#pragma once

#include <string>
#include <string_view>

namespace titan {

// The rules for the player's name, applied while it is typed and again whenever a stored name is
// read back (the store may have been edited outside the game).
class ProfileName {
public:
    static constexpr int kMaxLength = 20;  // code points

    // Drops control characters, turns every byte that is not part of valid UTF-8 into U+FFFD and
    // keeps at most kMaxLength code points.
    static std::string Sanitize(std::string_view raw);
    // Empty, or nothing but spaces (including the Unicode blanks and zero-width marks).
    static bool IsBlank(std::string_view name);
    // The stored "Name", sanitised; "PlayerName" when it is missing or blank.
    static std::string ReadStored();
};

}  // namespace titan
