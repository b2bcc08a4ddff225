#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace titan {

// Typed integers and strings under exact, case-sensitive keys, kept in SQLite.
//
// Every write outside a batch is its own committed transaction (WAL journal), so a killed game loses
// nothing it was told was written. Reads never fail: a missing key, a key of the other type or a
// database error reads as the caller's default. Run-time SQLite errors are logged, never thrown.
// Used from one thread (the game loop).
class SettingsStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr std::string_view kFileName = "progress.db";
    static constexpr std::string_view kGoodCopyName = "progress.good.db";

    // Opens <folder>/progress.db, creating the folder if needed. A damaged file, or one that is not
    // ours, is kept aside as progress.db.damaged-YYYYMMDD-HHMMSS and the last good copy (or a fresh
    // store) takes its place; a missing file beside a good copy is restored from it. When the file or
    // folder cannot be written, or the disk is full, the existing progress opens read-only. Never
    // fails: when nothing can be read or kept the store lives in memory for this run.
    // userMessage (if given) gets a sentence for the player when something went wrong, else "".
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& folder,
                                               std::string* userMessage = nullptr);
    static std::unique_ptr<SettingsStore> OpenInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    bool SetInt(std::string_view key, int value);  // writes return whether they landed
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);

    // Runs fn as one transaction: all of its writes land or none do. An exception from fn undoes the
    // batch and propagates. Nests: an inner batch that throws undoes only its own writes. Returns
    // false when the writes could not be committed (already logged).
    bool Batch(const std::function<void()>& fn);

    // Safe point (scene load, pause, quit): folds the WAL into the database file and refreshes the
    // last good copy. Inside a batch it waits for the outermost batch to end.
    bool Sync();

    bool InMemory() const { return folder.empty(); }
    // The stored progress is shown but nothing will be saved: every write is refused at once.
    bool ReadOnly() const { return readOnly; }
    const std::filesystem::path& Folder() const { return folder; }  // empty when in memory

private:
    friend class StoreTransaction;

    enum Statement { kGet, kPut, kHas, kDelete, kSavepoint, kRelease, kRollbackTo, kStatementCount };
    enum ValueType { kIntType = 1, kStringType = 2 };

    SettingsStore(sqlite3* db, std::filesystem::path folder);
    // Opens and checks <folder>/progress.db, or ":memory:" for an empty folder. Null on failure, with
    // the reason and whether the file itself is damaged (rather than unreachable).
    static std::unique_ptr<SettingsStore> Connect(const std::filesystem::path& folder, std::string& failure,
                                                  bool& damaged);
    // The first of progress.db, an unfinished restore and the good copy that is ours, opened read-only;
    // else an in-memory store. why: what stops writing, for the player.
    static std::unique_ptr<SettingsStore> OpenReadOnly(const std::filesystem::path& folder,
                                                       const std::string& why, std::string& message);

    bool Prepare();
    bool Put(std::string_view key, int type, long long intValue, std::string_view stringValue);
    bool Step(Statement statement, std::string_view what, std::string_view key);
    void LogError(std::string_view what, std::string_view key) const;
    std::string Where() const;  // the file, for log lines
    bool RefreshGoodCopy();
    bool RefuseWrite(std::string_view key);         // read-only: logged once, never tried
    void NoticeWriteFailure(std::string_view why);  // tells the player once that progress is not being saved

    // StoreTransaction's side: levels nest as SQL savepoints.
    size_t BeginLevel();
    bool EndLevel(size_t level, bool commit);

    sqlite3* db = nullptr;
    std::filesystem::path folder;
    std::array<sqlite3_stmt*, kStatementCount> statements{};
    std::vector<bool> levels;  // per open batch level: whether its savepoint was taken
    bool batchFailed = false;  // a write failed inside the outermost batch: it must not commit
    bool syncPending = false;  // Sync() asked for inside a batch
    bool readOnly = false;
    std::string readOnlyWhy;      // for the log line of the first refused write
    bool refusalLogged = false;   // one line per run, not one per write
    bool failureNoticed = false;  // one player notice per run
};

}  // namespace titan
