#include "engine/core/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace titan {
namespace fs = std::filesystem;

fs::path DataFolder::current;

namespace {

constexpr const char* kAppFolder = "titan-streets";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path Home() {
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    // Services and some launchers run without HOME; the account database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// Quoted or "--data-dir=~/x" values reach us with the tilde the shell did not expand.
fs::path ExpandHome(const std::string& value) {
    if (value == "~") return Home();
    if (value.starts_with("~/")) return Home() / value.substr(2);
    return value;
}

}  // namespace

fs::path DataFolder::Resolve(std::optional<std::string> cliValue) {
    if (cliValue && !cliValue->empty()) return ExpandHome(*cliValue);
    if (std::string value = Environment("TITAN_DATA_DIR"); !value.empty()) return ExpandHome(value);
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (fs::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / kAppFolder;
    if (fs::path home = Home(); !home.empty()) return home / ".local" / "share" / kAppFolder;
    Log::Warning("data folder: no home folder is known; using ./titan-streets");
    return kAppFolder;
}

void DataFolder::Set(fs::path folder) {
    current = std::move(folder);
}

const fs::path& DataFolder::Get() {
    if (current.empty()) current = Resolve(std::nullopt);
    return current;
}

void DataFolder::Reset() {
    current.clear();
}

}  // namespace titan
