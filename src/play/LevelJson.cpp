/*
 * Turns JSON text into checked C++ values and reports a fault as one readable message.
 * ReadDocument parses the text, wraps the top object and passes it to a callback; the typed
 * getters fetch a key through Get, test its type and limits, and call Fail, which throws Error
 * with the place in front. ReadDocument catches that and returns it as a string, so an empty
 * string means success. A LevelJson holds only a reference into the parsed document, so the
 * document must outlive it and whatever Object or Array handed out.
 */
#include "play/LevelJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>

namespace titan {

using nlohmann::json;

namespace {
// Counts code points: a two-byte letter counts once, because its second byte has the form 10xxxxxx
// and is skipped.
size_t CountChars(std::string_view utf8) {
    // The parser has already rejected ill-formed UTF-8, so counting lead bytes counts characters.
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

// nlohmann's messages carry an internal prefix and echo the bytes last read, which may be the
// very ill-formed UTF-8 that failed; keep only the position and the reason, in plain ASCII.
std::string LevelJson::CleanError(std::string message) {
    if (message.starts_with("[json.exception.")) {
        size_t end = message.find("] ");
        if (end != std::string::npos) message = message.substr(end + 2);
    }
    if (size_t cut = message.find("; last read"); cut != std::string::npos) message.resize(cut);
    // Works byte by byte, so a two-byte character becomes two question marks.
    for (char& c : message)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    return message;
}

std::string LevelJson::ReadDocument(std::string_view text, std::string_view file,
                                    const std::function<void(const LevelJson& top)>& read) {
    const std::string name(file);
    json doc;
    if (auto error = ParseDocument(text, doc)) return name + ": " + *error;
    try {
        // The wrapper is built inside the try, so a top value that is not an object is reported
        // like a failed field. doc dies when this function returns, so the callback must copy
        // whatever it wants to keep.
        read(LevelJson(doc, ""));
    } catch (const Error& e) {
        return name + ": " + e.what();
    } catch (const json::exception& e) {
        // Covers library errors raised inside the callback, such as a wrong type conversion.
        // Exceptions of other types pass through to the caller.
        return name + ": " + CleanError(e.what());
    }
    return {};
}

std::optional<std::string> LevelJson::ParseDocument(std::string_view text, json& doc) {
    // Blank text is caught before the parser runs, which would otherwise report it as a syntax
    // error. On either failure doc keeps its old value.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "is empty";
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return "not valid JSON: " + CleanError(e.what());
    }
    return std::nullopt;
}

// Refusing non-objects here lets the other methods treat value_ as a set of keys without testing
// again.
LevelJson::LevelJson(const json& value, std::string where) : value_(value), where_(std::move(where)) {
    if (!value_.is_object()) Fail("must be a JSON object, got " + Describe(value_));
}

// With where_ "level 37" and the text "x is missing", the error reads "level 37: x is missing". At
// the top of the file there is no place, and so no leading colon.
void LevelJson::Fail(std::string_view what) const {
    throw Error(where_.empty() ? std::string(what) : where_ + ": " + std::string(what));
}

std::string LevelJson::Describe(const json& value) {
    // Lists and objects are named, not printed: printing recurses, and a file may nest deeply.
    if (value.is_array())
        return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " entry" : " entries");
    if (value.is_object()) return "an object";
    constexpr size_t kMaxShown = 40;
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShown) {
        // Cut on a character boundary so the message stays valid UTF-8.
        size_t cut = kMaxShown;
        // If bytes 39 and 40 form one character, text[40] is a continuation byte, so the cut moves
        // back to 39 and the whole character is dropped. The index is valid because the text is
        // longer than 40 bytes here.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

void LevelJson::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& item : value_.items()) {
        // The key is wrapped as a JSON value so that Describe quotes, escapes and shortens it.
        if (std::find(keys.begin(), keys.end(), std::string_view(item.key())) == keys.end())
            Fail("unknown field " + Describe(json(item.key())));
    }
}

// A key whose value is null still counts as present, so the Or getters then fail on its type
// instead of using the fallback.
bool LevelJson::Has(std::string_view key) const {
    return value_.contains(key);
}

void LevelJson::Forbid(std::string_view key, std::string_view reason) const {
    if (Has(key)) Fail(std::string(key) + " is not allowed here: " + std::string(reason));
}

// Fail does not return, so the iterator is valid when it is dereferenced. The result refers into
// the document and is not a copy.
const json& LevelJson::Get(std::string_view key) const {
    auto it = value_.find(key);
    if (it == value_.end()) Fail(std::string(key) + " is missing");
    return *it;
}

int LevelJson::Int(std::string_view key, int min, int max) const {
    const json& v = Get(key);
    const std::string range =
        " must be an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // Goes by how the number is written: 3 passes, but 3.0 is stored as a floating-point value and
    // is refused.
    if (!v.is_number_integer()) Fail(std::string(key) + range + ", got " + Describe(v));
    // Unsigned values beyond int64 would wrap; they are out of range anyway.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max))
        Fail(std::string(key) + range + ", got " + Describe(v));
    const int64_t n = v.get<int64_t>();
    // Comparing in 64 bits catches a value such as -5000000000 before the cast to int could change
    // it.
    if (n < min || n > max) Fail(std::string(key) + range + ", got " + Describe(v));
    return static_cast<int>(n);
}

// The fallback is returned as given, without a range check, so a caller can use a value outside
// min to max to mean "left out".
int LevelJson::IntOr(std::string_view key, int min, int max, int fallback) const {
    return Has(key) ? Int(key, min, max) : fallback;
}

float LevelJson::Number(std::string_view key, float min, float max) const {
    const json& v = Get(key);
    std::ostringstream range;
    range << key << " must be a number from " << min << " to " << max << ", got " << Describe(v);
    if (!v.is_number()) Fail(range.str());
    const double n = v.get<double>();
    // The test runs in double, before rounding to float: with a max of 1, the value 1.00000001 is
    // refused although it would round to exactly 1.
    if (!std::isfinite(n) || n < static_cast<double>(min) || n > static_cast<double>(max)) Fail(range.str());
    return static_cast<float>(n);
}

float LevelJson::NumberOr(std::string_view key, float min, float max, float fallback) const {
    return Has(key) ? Number(key, min, max) : fallback;
}

std::string LevelJson::Text(std::string_view key, size_t maxChars) const {
    const json& v = Get(key);
    if (!v.is_string()) Fail(std::string(key) + " must be a text, got " + Describe(v));
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) Fail(std::string(key) + " must not be empty");
    if (CountChars(s) > maxChars)
        Fail(std::string(key) + " must be at most " + std::to_string(maxChars) + " characters, got " +
             std::to_string(CountChars(s)));
    // The bytes are read as unsigned; as signed chars, the bytes of non-ASCII letters would be
    // negative and look like control characters. Tabs and carriage returns are refused too.
    for (unsigned char c : s)
        if (c < 0x20 && c != '\n')
            Fail(std::string(key) + " must not hold control characters other than line breaks");
    return s;
}

std::string LevelJson::CheckedName(const json& v, std::string_view what) const {
    // The type test must come first, since get_ref throws the library's own error on a value that
    // is not a string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        Fail(std::string(what) + " must be a non-empty object name, got " + Describe(v));
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > kMaxNameBytes)
        Fail(std::string(what) + " must be at most " + std::to_string(kMaxNameBytes) + " bytes, got " +
             std::to_string(s.size()));
    for (unsigned char c : s)
        if (c < 0x20) Fail(std::string(what) + " must not hold control characters");
    return s;
}

std::string LevelJson::Name(std::string_view key) const {
    return CheckedName(Get(key), std::string(key));
}

std::vector<std::string> LevelJson::Names(std::string_view key, std::optional<size_t> count) const {
    // A given count makes the key required, even a count of 0, because Get then fails on a missing
    // key.
    if (!count && !Has(key)) return {};
    const json& list = Get(key);
    if (!list.is_array()) Fail(std::string(key) + " must be a list of object names, got " + Describe(list));
    if (count && list.size() != *count)
        Fail(std::string(key) + " must hold " + std::to_string(*count) + " entries, got " +
             std::to_string(list.size()));
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string name = CheckedName(list[i], std::string(key) + " entry " + std::to_string(i));
        // The set takes a copy, so name can still be printed here and moved into the result below.
        // Order in the file is kept.
        if (!seen.insert(name).second) Fail(std::string(key) + " names " + Describe(json(name)) + " twice");
        names.push_back(std::move(name));
    }
    return names;
}

LevelJson LevelJson::Object(std::string_view key) const {
    const json& v = Get(key);
    if (!v.is_object()) Fail(std::string(key) + " must be a JSON object, got " + Describe(v));
    // Places chain: "level 37" and a key "x" give "level 37: x", so a fault deeper down shows its
    // whole path.
    return LevelJson(v, where_.empty() ? std::string(key) : where_ + ": " + std::string(key));
}

const json& LevelJson::Array(std::string_view key) const {
    const json& v = Get(key);
    if (!v.is_array()) Fail(std::string(key) + " must be a list, got " + Describe(v));
    return v;
}

}  // namespace titan
