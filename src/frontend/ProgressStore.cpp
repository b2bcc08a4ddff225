#include "frontend/ProgressStore.h"

#include "engine/core/Prefs.h"

namespace titan {

std::string_view ProgressStore::CompletionPrefix(int mode) {
    switch (mode) {
        case kCareerMode: return "lv";
        case kCreeperMode: return "lvl";
        case kScorpianMode: return "lvlS";
        default: return {};
    }
}

std::string ProgressStore::CompletionKey(int mode, int level) {
    std::string_view prefix = CompletionPrefix(mode);
    if (prefix.empty() || level < 1 || level > kLevelCount) return {};
    return std::string(prefix) + std::to_string(level);
}

std::string ProgressStore::PowerKey(int level) { return "Power" + std::to_string(level - 1); }

bool ProgressStore::WriteCompletion(int mode, int level) {
    std::string key = CompletionKey(mode, level);
    if (key.empty()) return false;
    Prefs::SetInt(key, 1);
    return true;
}

int ProgressStore::CompletedCount(int mode) {
    if (CompletionPrefix(mode).empty()) return 0;
    const int last = mode == kCareerMode ? kLevelCount - 1 : kLevelCount;
    int count = 0;
    for (int level = 1; level <= last; ++level) count += Prefs::GetInt(CompletionKey(mode, level), 0) == 1;
    return count;
}

bool ProgressStore::IsLevelPlayable(int mode, int level) {
    if (CompletionPrefix(mode).empty() || level < 1 || level > kLevelCount) return false;
    return level == 1 || Prefs::GetInt(CompletionKey(mode, level - 1), 0) == 1;
}

bool ProgressStore::IsModeAvailable(int mode) {
    switch (mode) {
        case kCareerMode: return true;
        case kCreeperMode: return Prefs::GetInt("lv10", 0) != 0;
        case kScorpianMode: return Prefs::GetInt("lv20", 0) != 0;
        default: return false;
    }
}

bool ProgressStore::IsOwned(std::string_view ownershipKey) { return Prefs::GetInt(ownershipKey, 0) == 1; }

}  // namespace titan
