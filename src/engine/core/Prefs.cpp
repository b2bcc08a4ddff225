/*
 * Forwards preference calls to the store that `current` points at, which is either the one held in
 * `owned` or one lent by a caller. Reads, writes and deletes all go through Store(), which
 * installs an in-memory one on first need.
 */
#include "engine/core/Prefs.h"

#include "engine/core/SettingsStore.h"

namespace titan {

std::unique_ptr<SettingsStore> Prefs::owned;
SettingsStore* Prefs::current = nullptr;

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
bool Prefs::SetInt(std::string_view key, int value) {
    return Store().SetInt(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
bool Prefs::DeleteKey(std::string_view key) {
    return Store().DeleteKey(key);
}

void Prefs::Install(std::unique_ptr<SettingsStore> store) {
    current = store.get();
    owned = std::move(store);
}

void Prefs::Use(SettingsStore* store) {
    // Passing the store already owned keeps it; any other pointer, null included, frees the owned
    // one.
    if (store != owned.get()) owned.reset();
    current = store;
}

SettingsStore& Prefs::Store() {
    if (!current) Install(SettingsStore::OpenInMemory());
    return *current;
}

void Prefs::Reset() {
    current = nullptr;
    owned.reset();
}

}  // namespace titan
