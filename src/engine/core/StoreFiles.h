#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

struct sqlite3;

namespace titan {

// The file steps behind the settings store: telling a sound progress file of ours from a damaged,
// foreign or newer one without writing to it, keeping bad files aside, and putting the last good copy
// back in steps ordered so that a kill between any two of them loses nothing: until the restored copy
// is renamed into place, the damaged file and the good copy both stay where they were.
class StoreFiles {
public:
    static constexpr int kApplicationId = 0x54535047;  // PRAGMA application_id of our files: "TSPG"
    static constexpr int kSchemaVersion = 1;           // PRAGMA user_version of our files

    enum class Verdict {
        Missing,
        Empty,       // no bytes, or a database with nothing in it yet
        Ours,        // passes its check and holds our kv table
        Newer,       // ours, but written by a newer version of the game
        Foreign,     // a sound database of some other program
        Damaged,     // fails its check
        Unreadable,  // could not be read at all (permissions, I/O): says nothing about its content
    };
    struct Examination {
        Verdict verdict;
        std::string reason;  // why it is not ours, for the log
    };

    // Reads the file read-only, creating no side files when it has no journal. With keep set, a file
    // that is ours stays open read-only there (the caller closes it). lastCheckpoint reads the file
    // alone, without its WAL: only for showing what cannot be read otherwise.
    static Examination Examine(const std::filesystem::path& file, sqlite3** keep = nullptr,
                               bool lastCheckpoint = false);

    enum class Access { Writable, ReadOnly, Full };
    // Whether new files can be written into the folder; reason says why not.
    static Access Probe(const std::filesystem::path& folder, std::string& reason);
    // No one may write it, or no write bit is set: root could write it anyway, but the player asked not to.
    static bool IsReadOnlyFile(const std::filesystem::path& file);

    // Copies the good copy to <file>.restoring, checked and synced, then puts it in place of file.
    static bool Restore(const std::filesystem::path& goodCopy, const std::filesystem::path& file,
                        std::filesystem::path& kept, std::string& failure);
    // The second half of Restore, also used to finish one a kill interrupted: keeps file (and its WAL)
    // aside under a free damaged-... name, then renames the staged copy over it.
    static bool PutInPlace(const std::filesystem::path& staged, const std::filesystem::path& file,
                           std::filesystem::path& kept, std::string& failure);
    // Keeps file and its WAL as <file>.damaged-YYYYMMDD-HHMMSS (hard links, or copies where links
    // fail), reusing the name an interrupted earlier attempt gave them. Empty when nothing was there.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::error_code& error);
    // KeepAside, then the file, its WAL and its shared-memory index are removed.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

    static bool SyncPath(const std::filesystem::path& path, bool directory);
    static std::filesystem::path StagedName(const std::filesystem::path& file);  // <file>.restoring

    // The steps of a restore, in order; tests kill the process at each through the hook.
    static constexpr std::array<std::string_view, 6> kRestoreSteps = {"copied",   "staged",  "kept file",
                                                                      "kept wal", "cleared", "placed"};
    static inline std::function<void(std::string_view step)> stepHook;

private:
    static void Reached(std::string_view step);
};

}  // namespace titan
