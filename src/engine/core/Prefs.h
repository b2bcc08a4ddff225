#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace titan {

class SettingsStore;

// The game's one settings store, reachable from anywhere. With none installed it uses a private
// in-memory store, so calls made before start-up (or in tests) work and are simply not kept.
// Writes return whether they landed in the store.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);

    static void Install(std::unique_ptr<SettingsStore> store);  // Prefs owns it
    static void Use(SettingsStore* store);                      // the caller keeps it alive
    static SettingsStore& Store();
    static void Reset();  // back to no store at all; for test fixtures

private:
    static std::unique_ptr<SettingsStore> owned;
    static SettingsStore* current;
};

}  // namespace titan
