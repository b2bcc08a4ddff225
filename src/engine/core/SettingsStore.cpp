/*
 * Keeps typed key/value settings in an SQLite table and tries to give the caller a usable store
 * even when the file or folder is bad. Open examines the file, restores it from the last good copy
 * or sets it aside, and then has Connect open it; where that fails it falls back to a read-only
 * view or to a store in memory. Reads and writes reuse statements compiled once by Prepare. A
 * failed write inside a batch marks the whole batch, and EndLevel then undoes it. Sync moves the
 * journal into the file and refreshes the good copy that a later Open restores from.
 */
#include "engine/core/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/StoreFiles.h"
#include "engine/core/StoreTransaction.h"

namespace titan {
namespace fs = std::filesystem;
// Connect compares a file's version with this class's constant, while kSchemaSql stamps the one
// from StoreFiles, so the two must agree.
static_assert(SettingsStore::kSchemaVersion == StoreFiles::kSchemaVersion);

namespace {

// [SECTION] SQLite helpers

constexpr int kBusyTimeoutMs = 2000;

// Prepare compiles entry i into statements[i], so the order must match the Statement values; its
// static_assert checks only the count. The savepoints can share one name because SQLite applies
// RELEASE and ROLLBACK TO to the most recent savepoint of that name, which is the innermost batch.
constexpr const char* kStatementSql[] = {
    "SELECT type, ivalue, svalue FROM kv WHERE key = ?1",
    "INSERT OR REPLACE INTO kv(key, type, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)",
    "SELECT 1 FROM kv WHERE key = ?1",
    "DELETE FROM kv WHERE key = ?1",
    "SAVEPOINT batch",
    "RELEASE batch",
    "ROLLBACK TO batch",
};

// The table, the version and the application id are written in one transaction, so a kill midway
// leaves the file at version 0 and the next start runs this again. IF NOT EXISTS makes it harmless
// when another process has created the table in the meantime.
const std::string kSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER,"
    " svalue TEXT);"
    "PRAGMA user_version = " +
    std::to_string(StoreFiles::kSchemaVersion) +
    ";PRAGMA application_id = " + std::to_string(StoreFiles::kApplicationId) + ";COMMIT;";
const std::string kClaimSql = "PRAGMA application_id = " + std::to_string(StoreFiles::kApplicationId);

constexpr const char* kNewerText =
    "Your saved progress was made by a newer version of the game, so this version leaves it untouched.";
constexpr const char* kLostText = " The game will run, but progress made now will be lost when it closes.";

bool IsDamage(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Runs one statement to the end; the first column of its first row goes to firstValue.
int Query(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    bool first = true;
    // rc is set back to SQLITE_OK after each row to keep the loop going, so it ends as SQLITE_DONE
    // or as an error. A failed prepare skips the loop. A statement that gives no row leaves
    // firstValue as it was, so a caller that reuses a string may still see its old content.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would store as NULL rather than "".
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay valid
    // until the statement has been stepped. Every method that binds text therefore does so again
    // on each call, before stepping.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Keys can be long; a log line needs only enough to recognise one.
std::string Shortened(std::string_view key) {
    constexpr size_t kShown = 120;
    // A key of 120 bytes is shown whole; one of 121 is cut to its first 120 with "..." added.
    return key.size() <= kShown ? std::string(key) : std::string(key.substr(0, kShown)) + "...";
}

// Leaves a cached statement ready for its next use however the caller returns.
struct StatementReset {
    // A statement that stopped on a row holds its read transaction open until it is reset, which
    // would get in the way of the checkpoint in Sync. Resetting does not clear the bound values.
    sqlite3_stmt* statement;
    ~StatementReset() { sqlite3_reset(statement); }
};

}  // namespace

// [SECTION] Opening

SettingsStore::SettingsStore(sqlite3* db, fs::path folder) : db(db), folder(std::move(folder)) {}

SettingsStore::~SettingsStore() {
    // The statements go first: sqlite3_close_v2 would otherwise keep the connection alive until
    // the last of them was finalized.
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
    // A transaction can still be open here if a batch was never ended or if kSchemaSql failed
    // after its BEGIN.
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    std::string failure;
    bool damaged = false;
    // The empty folder makes Connect use ":memory:". If even that fails the result is null, and
    // Open passes it on to its caller.
    auto store = Connect({}, failure, damaged);
    if (!store) Log::Error("settings store: could not open an in-memory store: " + failure);
    return store;
}

// Opens or creates the file and brings it into the state the other methods rely on: version
// checked, journal mode set, table and id present, statements compiled. failure and damaged are
// written only when it returns null; damaged lets Open tell a broken file from one that cannot be
// written.
std::unique_ptr<SettingsStore> SettingsStore::Connect(const fs::path& folder, std::string& failure,
                                                      bool& damaged) {
    const std::string target = folder.empty() ? ":memory:" : (folder / kFileName).string();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsStore> store(new SettingsStore(raw, folder));  // closes raw on every path
    // reason is a string of its own, so the text from sqlite3_errmsg is copied before store closes
    // the connection it belongs to.
    auto fail = [&](int code, std::string reason) {
        damaged = IsDamage(code);
        failure = std::move(reason);
        return nullptr;
    };
    // SQLite leaves raw null when it cannot allocate the connection; only the code can give a text
    // then.
    if (rc != SQLITE_OK) return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // A lock held by another connection is waited for up to 2 seconds before a call fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write read-only.
    if (!folder.empty() && sqlite3_db_readonly(raw, "main") == 1)
        return fail(SQLITE_READONLY, "it cannot be written");

    // The version is read before anything is written: a newer file is kept exactly as it was.
    std::string version, application;
    // SQLite does not read the file when it opens it, so a file that is no database shows itself
    // here, as SQLITE_NOTADB.
    if ((rc = Query(raw, "PRAGMA user_version", &version)) != SQLITE_OK ||
        (rc = Query(raw, "PRAGMA application_id", &application)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(raw));
    // Passing SQLITE_OK leaves damaged false, so Open does not treat a newer file as broken.
    if (std::atoi(version.c_str()) > kSchemaVersion)
        return fail(SQLITE_OK, "it was written by a newer version of the game, schema " + version);
    if (!folder.empty()) {
        if ((rc = Query(raw, "PRAGMA journal_mode = WAL", &version)) != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(raw));
        if (version != "wal")
            Log::Warning("settings store: " + target + " cannot use a WAL journal; using " + version);
        // Under WAL, NORMAL still survives a killed process; only a power cut can lose the last writes.
        if ((rc = Query(raw, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(raw));
    }
    if ((rc = Query(raw, "PRAGMA user_version", &version)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
    // SQLite reports 0 for a file that never had a version set, so 0 means a store still to be set
    // up. That also stamps the id; a file with a version but no id only gets the id, just below.
    if (version == "0" &&
        (rc = sqlite3_exec(raw, kSchemaSql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(raw));
    // Files of earlier builds carry no id yet.
    if (version != "0" && application == "0" && (rc = Query(raw, kClaimSql.c_str())) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(raw));
    // A file with an acceptable version but no usable kv table fails here. Reporting it as
    // SQLITE_CORRUPT makes damaged true.
    if (!store->Prepare())
        return fail(SQLITE_CORRUPT, std::string("not a progress store: ") + sqlite3_errmsg(raw));
    return store;
}

// Tries the progress file, then the staged copy of an interrupted restore, then the last good
// copy, and shows the first one that is ours and whose statements compile. If none will do, it
// returns a store in memory. why completes the sentence "nothing will be saved because ...", for
// the log and for the player.
std::unique_ptr<SettingsStore> SettingsStore::OpenReadOnly(const fs::path& folder, const std::string& why,
                                                           std::string& message) {
    const fs::path file = folder / kFileName;
    std::string problem;  // what is wrong with progress.db itself
    for (const fs::path& candidate : {file, StoreFiles::StagedName(file), folder / kGoodCopyName}) {
        sqlite3* db = nullptr;
        StoreFiles::Examination found = StoreFiles::Examine(candidate, &db);
        // A WAL that cannot be read here (no room or no right to build its index) leaves the file as of
        // its last checkpoint, which is still newer than the good copy.
        if (candidate == file && found.verdict == StoreFiles::Verdict::Unreadable) {
            Log::Warning("settings store: cannot read the journal of " + file.string() + " (" + found.reason +
                         "); showing it as of its last safe point");
            found = StoreFiles::Examine(candidate, &db, true);
        }
        // The search ends here, so an older copy is not shown in place of newer progress.
        if (candidate == file && found.verdict == StoreFiles::Verdict::Newer) {
            Log::Error("settings store: " + file.string() + " is left as it is: " + found.reason);
            message = std::string(kNewerText) + kLostText;
            return OpenInMemory();
        }
        // A missing file leaves problem empty, so the closing message says only that progress
        // cannot be saved, not that a file could not be opened.
        if (candidate == file && found.verdict != StoreFiles::Verdict::Missing) problem = found.reason;
        if (found.verdict != StoreFiles::Verdict::Ours) continue;
        std::unique_ptr<SettingsStore> store(new SettingsStore(db, folder));
        if (!store->Prepare()) continue;
        // From here on Put and DeleteKey refuse every write, BeginLevel opens no savepoint and
        // Sync has nothing to do.
        store->readOnly = true;
        store->readOnlyWhy = why;
        Log::Warning("settings store: opened " + candidate.string() + " read-only because " + why +
                     "; nothing will be saved");
        message = candidate == file
                      ? "Your saved progress is shown, but nothing will be saved while you play, "
                        "because " +
                            why + "."
                      : "Your saved progress could not be read, so its last good copy is shown, but "
                        "nothing will be saved while you play, because " +
                            why + ".";
        return store;
    }
    Log::Error("settings store: no progress to read in " + folder.string() + " and " + why +
               "; keeping progress in memory for this session only");
    message = problem.empty() ? "Your progress cannot be saved because " + why + "."
                              : "Your saved progress in " + file.string() + " could not be opened (" +
                                    problem + ") and cannot be repaired, because " + why + ".";
    message += kLostText;
    return OpenInMemory();
}

// Goes through the folder, an unfinished restore, the state of the file and finally Connect, and
// each stage can end in a fallback. Every return passes through finish, so userMessage is always
// written when given, and is empty when there is nothing to tell the player.
std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& folder, std::string* userMessage) {
    using Verdict = StoreFiles::Verdict;
    std::string message;
    auto finish = [&](std::unique_ptr<SettingsStore> store) {
        if (userMessage) *userMessage = message;
        return store;
    };
    auto fallBack = [&](const std::string& logLine, const std::string& playerText) {
        Log::Error("settings store: " + logLine + "; keeping progress in memory for this session only");
        message = playerText + kLostText;
        return finish(OpenInMemory());
    };
    auto readOnlyView = [&](const std::string& why) { return finish(OpenReadOnly(folder, why, message)); };

    std::error_code error;
    fs::create_directories(folder, error);
    // Something other than a folder at that path is turned into an error as well, so one check
    // covers both cases.
    if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        return fallBack("cannot use the folder " + folder.string() + ": " + error.message(),
                        "Your progress cannot be saved because the folder " + folder.string() +
                            " cannot be created or written (" + error.message() + ").");
    std::string denied;
    // Tested before the recovery below, which has to rename and remove files in this folder.
    switch (StoreFiles::Probe(folder, denied)) {
        case StoreFiles::Access::Writable:
            break;
        case StoreFiles::Access::ReadOnly:
            return readOnlyView("the folder " + folder.string() + " cannot be written (" + denied + ")");
        case StoreFiles::Access::Full:
            return readOnlyView("the disk is full (" + denied + ")");
    }

    const fs::path file = folder / kFileName;
    const fs::path goodCopy = folder / kGoodCopyName;
    const fs::path staged = StoreFiles::StagedName(file);
    // cause records why the file could not be used as it stood, and together with restored it
    // picks the message at the end. None means an ordinary start with no message.
    enum class Cause { None, Damaged, Foreign, Missing } cause = Cause::None;
    std::string failure;
    fs::path kept;
    bool restored = false;

    // A kill during an earlier restore left its checked copy staged: that restore is finished first.
    if (fs::exists(staged, error)) {
        if (const auto copy = StoreFiles::Examine(staged); copy.verdict == Verdict::Ours) {
            Log::Warning("settings store: finishing an interrupted restore of " + file.string());
            // The reason for the earlier restore is not stored anywhere, so it is judged by
            // whether a file is still in place.
            cause = fs::exists(file, error) ? Cause::Damaged : Cause::Missing;
            if (!StoreFiles::PutInPlace(staged, file, kept, failure))
                return readOnlyView("the last good copy could not be put back (" + failure + ")");
            restored = true;
        } else {
            Log::Warning("settings store: removed the unfinished copy " + staged.string() + " (" +
                         copy.reason + ")");
            fs::remove(staged, error);
        }
    }
    // After a finished restore the file in place is the staged copy that was just examined, so it
    // goes straight to Connect.
    if (!restored) {
        const StoreFiles::Examination found = StoreFiles::Examine(file);
        const bool hasGoodCopy = fs::exists(goodCopy, error);
        switch (found.verdict) {
            case Verdict::Ours:
                if (StoreFiles::IsReadOnlyFile(file))
                    return readOnlyView("the file " + file.string() + " is read-only");
                break;
            case Verdict::Newer:
                Log::Error("settings store: " + file.string() + " is left as it is: " + found.reason);
                message = std::string(kNewerText) + kLostText;
                return finish(OpenInMemory());
            // Not handled as damage: the file stays where it is, no copy is put over it, and this
            // session runs in memory.
            case Verdict::Unreadable:
                return fallBack("could not open " + file.string() + ": " + found.reason,
                                "Your saved progress in " + file.string() + " could not be opened (" +
                                    found.reason + ").");
            case Verdict::Empty:
                // A new store writes its header at once: an empty file beside a good copy or a WAL was
                // emptied.
                if (hasGoodCopy || fs::exists(file.string() + "-wal", error)) cause = Cause::Damaged;
                break;
            // With neither a good copy nor a WAL beside it, a missing file means a first start:
            // cause stays None and Connect creates the store.
            case Verdict::Missing:
                if (hasGoodCopy || fs::exists(file.string() + "-wal", error)) cause = Cause::Missing;
                break;
            case Verdict::Damaged:
                cause = Cause::Damaged;
                break;
            case Verdict::Foreign:
                cause = Cause::Foreign;
                break;
        }
        if (cause != Cause::None) {
            Log::Error("settings store: " + file.string() +
                       (cause == Cause::Missing   ? " is missing"
                        : cause == Cause::Foreign ? " is not ours (" + found.reason + ")"
                                                  : " is damaged (" + found.reason + ")"));
            const StoreFiles::Examination good = StoreFiles::Examine(goodCopy);
            if (good.verdict == Verdict::Ours) {
                if (!StoreFiles::Restore(goodCopy, file, kept, failure))
                    return readOnlyView("the last good copy could not be put back (" + failure + ")");
                restored = true;
            } else {
                Log::Warning("settings store: cannot use the last good copy " + goodCopy.string() + " (" +
                             good.reason + "); starting fresh");
                // Kept as well, so that the fresh store's first safe point cannot overwrite it.
                if (good.verdict != Verdict::Missing) {
                    std::error_code ignored;
                    const fs::path keptCopy = StoreFiles::MoveAside(goodCopy, ignored);
                    if (!keptCopy.empty())
                        Log::Warning("settings store: kept the last good copy as " + keptCopy.string());
                }
                kept = StoreFiles::MoveAside(file, error);
                // Going on would let Connect open the very file that was just found unusable.
                if (error)
                    return fallBack("could not move " + file.string() + " aside: " + error.message(),
                                    "Your saved progress in " + file.string() +
                                        " is damaged and could not be set aside (" + error.message() + ").");
            }
            if (!kept.empty()) Log::Warning("settings store: kept the damaged file as " + kept.string());
        }
    }

    bool damaged = false;
    std::unique_ptr<SettingsStore> store = Connect(folder, failure, damaged);
    // Only a file that was just restored gets this second try. A file that passed its examination
    // unrestored and still fails in Connect is left in place, and the session runs in memory.
    if (!store && damaged && restored) {
        // The restored copy failed as well: it goes aside too and a fresh store starts.
        Log::Error("settings store: the restored " + file.string() + " is damaged too (" + failure + ")");
        StoreFiles::MoveAside(file, error);
        // Cleared so that the message below speaks of fresh progress rather than restored
        // progress.
        restored = false;
        store = Connect(folder, failure, damaged);
    }
    if (!store && damaged)
        return fallBack(
            "could not open " + file.string() + ": " + failure,
            "Your saved progress in " + file.string() + " could not be opened (" + failure + ").");
    // Failures other than damage, such as a file that cannot be written, may still allow reading,
    // so the progress is at least shown.
    if (!store) return readOnlyView("the progress file cannot be written (" + failure + ")");

    if (cause != Cause::None) {
        const bool foreign = cause == Cause::Foreign;
        if (cause == Cause::Missing)
            message =
                restored ? "Your saved progress was missing and has been restored from the last good copy."
                         : "Your saved progress was missing and its last good copy could not be used, so the "
                           "game starts with fresh progress.";
        else if (foreign)
            message = restored
                          ? "The file in place of your saved progress was not made by this game, so your "
                            "progress has been restored from the last good copy."
                          : "The file in place of your saved progress was not made by this game, so the game "
                            "starts with fresh progress.";
        else
            message = restored
                          ? "Your saved progress was damaged and has been restored from the last good copy."
                          : "Your saved progress was damaged and could not be restored, so the game starts "
                            "with fresh progress.";
        if (!kept.empty())
            message += (foreign ? " That file was kept as " : " The damaged file was kept as ") +
                       kept.string() + ".";
    }
    if (restored) Log::Warning("settings store: restored " + file.string() + " from the last good copy");
    Log::Info("settings store: using " + file.string());
    return finish(std::move(store));
}

bool SettingsStore::Prepare() {
    static_assert(std::size(kStatementSql) == kStatementCount);
    // SQLITE_PREPARE_PERSISTENT tells SQLite that these statements will be kept for a long time.
    // The first one that does not compile ends the loop, and callers then discard the store.
    for (int i = 0; i < kStatementCount; ++i)
        if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                               nullptr) != SQLITE_OK)
            return false;
    return true;
}

// [SECTION] Values

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    sqlite3_stmt* statement = statements[kGet];
    StatementReset reset{statement};
    if (!BindText(statement, 1, key)) {
        LogError("reading", key);
        return defaultValue;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        // Guards against rows this code did not write: wrong column types, values beyond int.
        if (sqlite3_column_int(statement, 0) != kIntType ||
            sqlite3_column_type(statement, 1) != SQLITE_INTEGER)
            return defaultValue;
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        // A stored 2147483648 is one more than INT_MAX and gives defaultValue instead of wrapping
        // round to a negative number.
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
    }
    // SQLITE_DONE without a row only means that the key is not stored, so it is not logged.
    if (rc != SQLITE_DONE) LogError("reading", key);
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    sqlite3_stmt* statement = statements[kGet];
    StatementReset reset{statement};
    if (!BindText(statement, 1, key)) {
        LogError("reading", key);
        return std::string(defaultValue);
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(statement, 0) != kStringType ||
            sqlite3_column_type(statement, 2) != SQLITE_TEXT)
            return std::string(defaultValue);
        // The text is fetched before its size so that the size counts the UTF-8 form. Using the
        // size keeps null bytes inside the value. The pointer is good only until the reset, and
        // the returned string is built before that runs.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        const int size = sqlite3_column_bytes(statement, 2);
        if (text) return std::string(text, static_cast<size_t>(size));
        LogError("reading", key);  // out of memory while fetching the text
    } else if (rc != SQLITE_DONE) {
        LogError("reading", key);
    }
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) {
    sqlite3_stmt* statement = statements[kHas];
    StatementReset reset{statement};
    if (!BindText(statement, 1, key)) {
        LogError("reading", key);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogError("reading", key);
    return rc == SQLITE_ROW;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return Put(key, kIntType, value, {});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, kStringType, 0, value);
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (readOnly) return RefuseWrite(key);
    // Deleting a key that is not stored succeeds too, because the statement still ends with
    // SQLITE_DONE.
    if (BindText(statements[kDelete], 1, key)) return Step(kDelete, "deleting", key);
    LogError("deleting", key);
    return false;
}

bool SettingsStore::Put(std::string_view key, int type, long long intValue, std::string_view stringValue) {
    if (readOnly) return RefuseWrite(key);
    sqlite3_stmt* statement = statements[kPut];
    bool bound = BindText(statement, 1, key) && sqlite3_bind_int(statement, 2, type) == SQLITE_OK;
    // Bound values survive a reset, so the unused column is set to NULL explicitly; otherwise an
    // int row could carry the string of an earlier write. The row is replaced as a whole, so a key
    // can change its type.
    if (type == kIntType)
        bound = bound && sqlite3_bind_int64(statement, 3, intValue) == SQLITE_OK &&
                sqlite3_bind_null(statement, 4) == SQLITE_OK;
    else
        bound = bound && sqlite3_bind_null(statement, 3) == SQLITE_OK && BindText(statement, 4, stringValue);
    if (!bound) {
        LogError("writing", key);
        NoticeWriteFailure(sqlite3_errmsg(db));
        sqlite3_reset(statement);
        // Step is not reached on this path, so the batch is marked here.
        if (!levels.empty()) batchFailed = true;
        return false;
    }
    return Step(kPut, "writing", key);
}

// Runs a bound write for Put or DeleteKey. Outside a batch the write commits by itself. Inside
// one, the first failure sets batchFailed and later writes are skipped, since EndLevel will undo
// the batch anyway.
bool SettingsStore::Step(Statement statement, std::string_view what, std::string_view key) {
    StatementReset reset{statements[statement]};
    if (!levels.empty()) {
        // After a failure SQLite may have ended the transaction itself; a write now would commit on its own.
        if (sqlite3_get_autocommit(db)) batchFailed = true;
        if (batchFailed) {
            Log::Warning("settings store: skipped " + std::string(what) + " '" + Shortened(key) +
                         "': an earlier write in this batch failed");
            return false;
        }
    }
    if (sqlite3_step(statements[statement]) == SQLITE_DONE) return true;
    LogError(what, key);
    NoticeWriteFailure(sqlite3_errmsg(db));
    if (!levels.empty()) batchFailed = true;
    return false;
}

// Only the first refusal is logged, but each one marks an open batch, so EndLevel reports that the
// batch did not land although no savepoint was ever opened.
bool SettingsStore::RefuseWrite(std::string_view key) {
    if (!refusalLogged)
        Log::Warning("settings store: not saving '" + Shortened(key) + "' nor any later write, because " +
                     readOnlyWhy);
    refusalLogged = true;
    if (!levels.empty()) batchFailed = true;
    return false;
}

void SettingsStore::NoticeWriteFailure(std::string_view why) {
    // The player is told only once; further failures go to the log alone.
    if (failureNoticed) return;
    failureNoticed = true;
    PlayerNotices::Post("Your progress could not be saved (" + std::string(why) +
                            "). The game goes on, but progress made from now on may be lost when it closes.",
                        PlayerNotices::Kind::Error);
}

// Call this before any other SQLite call on db, because sqlite3_errmsg describes the most recent
// one.
void SettingsStore::LogError(std::string_view what, std::string_view key) const {
    std::string line = "settings store: " + std::string(what);
    if (!key.empty()) line += " '" + Shortened(key) + "'";
    line += " failed: ";
    line += sqlite3_errmsg(db);
    line += " (" + Where() + ")";
    Log::Error(line);
}

std::string SettingsStore::Where() const {
    return InMemory() ? std::string("in memory") : (folder / kFileName).string();
}

// [SECTION] Batches

bool SettingsStore::Batch(const std::function<void()>& fn) {
    StoreTransaction transaction(*this);
    fn();
    return transaction.Commit();
}

// Opens one level of nesting and returns its index for EndLevel: 0 for an outermost batch, 1 for
// one inside it. levels holds, for each open batch, whether its savepoint was taken. A level is
// added even when that fails, so every BeginLevel still pairs with an EndLevel. An outermost
// savepoint also starts the transaction.
size_t SettingsStore::BeginLevel() {
    // Only an outermost batch starts with a clean mark. One begun inside a failed batch inherits
    // the failure and takes no savepoint.
    if (levels.empty()) batchFailed = false;
    if (readOnly) {  // no transaction to open: every write in the batch is refused
        levels.push_back(false);
        return levels.size() - 1;
    }
    const bool taken = !batchFailed && sqlite3_step(statements[kSavepoint]) == SQLITE_DONE;
    sqlite3_reset(statements[kSavepoint]);
    if (!taken && !batchFailed) {
        LogError("starting a batch", {});
        batchFailed = true;
    }
    levels.push_back(taken);
    return levels.size() - 1;
}

// Ends the given level and any still open inside it. It lands only if commit is set, its savepoint
// was taken and no write has failed. For an inner level, true means merged into the outer batch,
// which can still undo it.
bool SettingsStore::EndLevel(size_t level, bool commit) {
    if (level >= levels.size()) return false;  // already undone by an outer batch that ended first
    if (readOnly) {
        levels.resize(level);
        // A batch that tried no write counts as landed, since nothing was lost; RefuseWrite has
        // set batchFailed for any other.
        const bool landed = commit && !batchFailed;
        if (levels.empty()) batchFailed = syncPending = false;
        return landed;
    }
    // With levels 0, 1 and 2 open, ending level 0 first ends 2 and then 1, so the savepoints close
    // from the inside out. They end with commit false, which does not in itself mark the outer
    // batch as failed.
    while (levels.size() > level + 1) {
        Log::Error("settings store: a batch ended while a batch inside it was open; undoing the inner one");
        EndLevel(levels.size() - 1, false);
    }
    const bool taken = levels.back();
    // Removed before the work below, so that levels.empty() there means this was the outermost
    // batch, and the Sync at the end sees no open batch.
    levels.pop_back();
    auto run = [this](Statement statement) {
        const bool done = sqlite3_step(statements[statement]) == SQLITE_DONE;
        sqlite3_reset(statements[statement]);
        return done;
    };

    bool landed = false;
    std::string why = batchFailed ? "a write in it failed" : "";
    if (taken && !sqlite3_get_autocommit(db)) {
        // Releasing an outermost savepoint commits the transaction; releasing an inner one only
        // merges it into the level around it.
        landed = commit && !batchFailed && run(kRelease);
        // The error text is taken now because the rollback statements below would replace it.
        if (commit && !landed && why.empty()) why = sqlite3_errmsg(db);
        if (!landed) {
            // ROLLBACK TO keeps the savepoint; RELEASE then closes it empty.
            run(kRollbackTo);
            run(kRelease);
            // Leaves the connection outside any transaction even if the release failed; otherwise
            // later single writes would join the open one and not be committed.
            if (levels.empty() && !sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } else if (why.empty()) {
        why = "SQLite ended its transaction after an error";
    }
    if (commit && !landed) {
        Log::Error("settings store: a batch was undone: " + why + " (" + Where() + ")");
        NoticeWriteFailure(why);
        batchFailed = true;  // an outer batch must not commit without this one
    }

    if (levels.empty()) {
        // Not cleared when an inner level ends, so a write that failed in an inner batch also
        // undoes the outer one.
        batchFailed = false;
        // Runs even if the batch was undone, since the request may also cover writes committed
        // before it.
        if (syncPending) {
            syncPending = false;
            Sync();
        }
    }
    return landed;
}

// [SECTION] Safe points

bool SettingsStore::Sync() {
    // Inside a batch the work waits for the outermost EndLevel, so true here means put off, not
    // done.
    if (!levels.empty()) {
        syncPending = true;
        return true;
    }
    if (InMemory() || readOnly) return true;
    // A FULL checkpoint moves everything committed in the WAL into the database file. It waits for
    // other connections within the busy timeout and can fail after that.
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) LogError("checkpointing", {});
    // The good copy is refreshed even after a failed checkpoint: the backup reads through this
    // connection and so includes what is still in the WAL. The result is false all the same.
    return RefreshGoodCopy() && rc == SQLITE_OK;
}

// Checks the live database, backs it up to a temporary file, examines that file and renames it
// over the old copy. Only the rename touches the old copy, so a failure at any earlier step leaves
// it as it was and returns false.
bool SettingsStore::RefreshGoodCopy() {
    const fs::path goodCopy = folder / kGoodCopyName;
    std::string check;
    // A damaged database can make this check run without an error and report the damage as text,
    // so both the code and the answer are tested. A sound one answers with the single row "ok".
    if (const int rc = Query(db, "PRAGMA quick_check", &check); rc != SQLITE_OK || check != "ok") {
        Log::Error("settings store: kept the old " + goodCopy.string() + " because " +
                   (folder / kFileName).string() + " fails its check (" +
                   (rc != SQLITE_OK ? sqlite3_errmsg(db) : check) + ")");
        return false;
    }

    // Written under a temporary name and renamed, so a kill midway leaves the old copy whole.
    const fs::path staging = goodCopy.string() + ".tmp";
    std::error_code error;
    // Removes what a killed refresh may have left. A stale journal beside a new file of the same
    // name could be rolled back into it.
    fs::remove(staging, error);
    fs::remove(staging.string() + "-journal", error);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(staging.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        // -1 copies all the pages in one step.
        if (backup) sqlite3_backup_step(backup, -1);
        // When no backup could be started, SQLite leaves the error on the destination connection,
        // so copy is asked for it.
        rc = backup ? sqlite3_backup_finish(backup) : sqlite3_errcode(copy);
    }
    // The copied header says WAL; a rollback-journal copy can be checked read-only without side files.
    std::string mode;
    if (rc == SQLITE_OK) rc = Query(copy, "PRAGMA journal_mode = DELETE", &mode);
    // Taken before the close, after which copy can no longer be asked.
    const std::string copyError = rc != SQLITE_OK ? (copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc)) : "";
    if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    // The steps below run only while problem is empty, so the first one to fail stops the rest,
    // the rename included.
    std::string problem = rc != SQLITE_OK ? copyError : "";
    // The good copy is only ever replaced by a whole copy that is ours and passes its check.
    if (problem.empty() && !StoreFiles::SyncPath(staging, false)) problem = "it could not be synced";
    if (problem.empty()) {
        if (const auto written = StoreFiles::Examine(staging); written.verdict != StoreFiles::Verdict::Ours)
            problem = "the new copy fails its check (" + written.reason + ")";
    }
    if (problem.empty()) fs::rename(staging, goodCopy, error);
    // An error left by the removals at the top does not count here: either the rename has
    // overwritten it or problem is already set.
    if (!problem.empty() || error) {
        Log::Error("settings store: could not refresh " + goodCopy.string() + ": " +
                   (problem.empty() ? error.message() : problem));
        fs::remove(staging, error);
        return false;
    }
    // Syncs the folder so that the rename itself lasts through a power cut. The new copy is
    // already in place, so the result does not change the outcome.
    StoreFiles::SyncPath(folder, true);
    return true;
}

}  // namespace titan
