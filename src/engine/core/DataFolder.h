#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace titan {

// Where the player's files live (progress store, analytics, notifications).
class DataFolder {
public:
    // First that is set and not empty: the --data-dir value, $TITAN_DATA_DIR,
    // $XDG_DATA_HOME/titan-streets, ~/.local/share/titan-streets. A leading "~" means the home folder.
    static std::filesystem::path Resolve(std::optional<std::string> cliValue);

    // The folder this run uses; until Set, the one Resolve finds without a command line.
    static void Set(std::filesystem::path folder);
    static const std::filesystem::path& Get();
    static void Reset();

private:
    static std::filesystem::path current;
};

}  // namespace titan
