/*
 * Cleans and tests UTF-8 names one code point at a time. Both entry points walk the bytes through
 * Decode, which moves the index forward on every call, even for a bad byte, so their loops end on
 * any input. Sanitize writes what it keeps back through Encode, while IsBlank only classifies. No
 * state is kept between calls.
 */
#include "frontend/ProfileName.h"

#include <algorithm>
#include <cstdint>

namespace titan {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at `i`, advancing it; kInvalid (advancing one byte) for a malformed,
// overlong or surrogate sequence.
char32_t Decode(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t n = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kInvalid;
    }
    // A sequence cut off by the end of the text is rejected here, before the loop below could read
    // past it.
    if (i + n > s.size()) {
        ++i;
        return kInvalid;
    }
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, so in E2 41 the letter A is still read by the next
            // call.
            ++i;
            return kInvalid;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += n;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

bool IsBlankCodePoint(char32_t cp) {
    switch (cp) {
        case 0x20:
        case 0xA0:
        case 0x1680:
        case 0x180E:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x2060:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            return (cp >= 0x2000 && cp <= 0x200D) || IsControl(cp);
    }
}

}  // namespace

std::string ProfileName::Sanitize(std::string_view raw) {
    raw = raw.substr(0, kMaxScanBytes);
    std::string out;
    out.reserve(std::min<size_t>(raw.size(), kMaxLength * 4));
    int count = 0;
    for (size_t i = 0; i < raw.size() && count < kMaxLength;) {
        const char32_t cp = Decode(raw, i);
        if (cp == kInvalid) {
            Encode(0xFFFD, out);
        } else if (IsControl(cp)) {
            // Decode has already moved i on, and a dropped character does not use up one of the 20
            // places.
            continue;
        } else {
            Encode(cp, out);
        }
        ++count;
    }
    return out;
}

bool ProfileName::IsBlank(std::string_view name) {
    for (size_t i = 0; i < name.size();) {
        const char32_t cp = Decode(name, i);
        // A malformed byte counts as visible, matching the U+FFFD that Sanitize would put in its
        // place.
        if (cp == kInvalid || !IsBlankCodePoint(cp)) return false;
    }
    return true;
}

}  // namespace titan
