#include "engine/core/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/StoreTransaction.h"

namespace titan {
namespace fs = std::filesystem;

namespace {

// [SECTION] SQLite helpers

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kStatementSql[] = {
    "SELECT type, ivalue, svalue FROM kv WHERE key = ?1",
    "INSERT OR REPLACE INTO kv(key, type, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)",
    "SELECT 1 FROM kv WHERE key = ?1",
    "DELETE FROM kv WHERE key = ?1",
    "SAVEPOINT batch",
    "RELEASE batch",
    "ROLLBACK TO batch",
};

constexpr const char* kSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER,"
    " svalue TEXT);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Runs one statement to the end; the first column of its first row goes to firstValue.
int Query(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    bool first = true;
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
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Keys can be long; a log line needs only enough to recognise one.
std::string Shortened(std::string_view key) {
    constexpr size_t kShown = 120;
    return key.size() <= kShown ? std::string(key) : std::string(key.substr(0, kShown)) + "...";
}

// Leaves a cached statement ready for its next use however the caller returns.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() { sqlite3_reset(statement); }
};

// [SECTION] Files

bool SyncPath(const fs::path& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Empty when the folder exists (or was made) and takes new files, else why not.
std::string CheckFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return error.message();
    if (!fs::is_directory(folder, error)) return "it is not a folder";
    const fs::path probe = folder / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    fs::remove(probe, error);
    return {};
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file (and its WAL, which belongs to it) to a free progress.db.damaged-... name.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const std::string base = file.string() + ".damaged-" + TimeStamp();
    fs::path kept = base;
    for (int counter = 2; fs::exists(kept) || fs::exists(kept.string() + "-wal"); ++counter)
        kept = base + "-" + std::to_string(counter);
    fs::rename(file, kept, error);
    if (error) return {};
    std::error_code ignored;
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ignored)) fs::rename(wal, kept.string() + "-wal", ignored);
    // The shared-memory index holds no data, and a stale one must not meet the next file.
    fs::remove(file.string() + "-shm", ignored);
    return kept;
}

// Empty when the copy opens read-only and passes its check, else what is wrong with it.
std::string CheckCopy(const fs::path& copy) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string check;
    if (rc == SQLITE_OK) rc = Query(db, "PRAGMA quick_check", &check);
    std::string problem = rc != SQLITE_OK ? sqlite3_errstr(rc) : check != "ok" ? check : "";
    sqlite3_close(db);
    return problem;
}

bool RestoreGoodCopy(const fs::path& goodCopy, const fs::path& file) {
    std::error_code error;
    if (!fs::exists(goodCopy, error)) {
        Log::Warning("settings store: there is no last good copy " + goodCopy.string() + "; starting fresh");
        return false;
    }
    if (const std::string problem = CheckCopy(goodCopy); !problem.empty()) {
        Log::Error("settings store: the last good copy " + goodCopy.string() + " is damaged too (" + problem +
                   "); starting fresh");
        return false;
    }
    const fs::path staging = file.string() + ".restoring";
    fs::copy_file(goodCopy, staging, fs::copy_options::overwrite_existing, error);
    if (!error && !SyncPath(staging, false)) error = std::error_code(errno, std::generic_category());
    if (!error) fs::rename(staging, file, error);
    if (error) {
        Log::Error("settings store: could not restore " + goodCopy.string() + ": " + error.message());
        fs::remove(staging, error);
        return false;
    }
    SyncPath(file.parent_path(), true);
    Log::Warning("settings store: restored " + file.string() + " from the last good copy");
    return true;
}

}  // namespace

// [SECTION] Opening

SettingsStore::SettingsStore(sqlite3* db, fs::path folder) : db(db), folder(std::move(folder)) {}

SettingsStore::~SettingsStore() {
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    std::string failure;
    bool damaged = false;
    auto store = Connect({}, failure, damaged);
    if (!store) Log::Error("settings store: could not open an in-memory store: " + failure);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::Connect(const fs::path& folder, std::string& failure,
                                                      bool& damaged) {
    const std::string target = folder.empty() ? ":memory:" : (folder / kFileName).string();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsStore> store(new SettingsStore(raw, folder));  // closes raw on every path
    auto fail = [&](int code, std::string reason) {
        damaged = IsDamage(code);
        failure = std::move(reason);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing checkpoints the WAL into the file; a file that fails its checks must be kept as it was.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string value;
    if ((rc = Query(raw, "PRAGMA quick_check", &value)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
    if (value != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + value);
    if (!folder.empty()) {
        if ((rc = Query(raw, "PRAGMA journal_mode = WAL", &value)) != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(raw));
        if (value != "wal")
            Log::Warning("settings store: " + target + " cannot use a WAL journal; using " + value);
        // Under WAL, NORMAL still survives a killed process; only a power cut can lose the last writes.
        if ((rc = Query(raw, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(raw));
    }
    if ((rc = Query(raw, "PRAGMA user_version", &value)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
    const int version = std::atoi(value.c_str());
    if (version > kSchemaVersion)
        return fail(SQLITE_OK, "it was written by a newer version of the game, schema " + value);
    if (version == 0 && (rc = sqlite3_exec(raw, kSchemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(raw));
    if (!store->Prepare())
        return fail(SQLITE_CORRUPT, std::string("not a progress store: ") + sqlite3_errmsg(raw));
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& folder, std::string* userMessage) {
    std::string message;
    auto finish = [&](std::unique_ptr<SettingsStore> store) {
        if (userMessage) *userMessage = message;
        return store;
    };
    auto fallBack = [&](const std::string& logLine, const std::string& playerText) {
        Log::Error("settings store: " + logLine + "; keeping progress in memory for this session only");
        message = playerText + " The game will run, but progress made now will be lost when it closes.";
        return finish(OpenInMemory());
    };

    if (const std::string problem = CheckFolder(folder); !problem.empty())
        return fallBack("cannot use the folder " + folder.string() + ": " + problem,
                        "Your progress cannot be saved because the folder " + folder.string() +
                            " cannot be created or written (" + problem + ").");

    const fs::path file = folder / kFileName;
    const fs::path goodCopy = folder / kGoodCopyName;
    std::string failure;
    bool damaged = false;
    std::unique_ptr<SettingsStore> store;
    std::error_code error;
    // A new store writes its header at once, so an empty file where a good copy exists was emptied.
    if (fs::exists(file, error) && fs::file_size(file, error) == 0 && fs::exists(goodCopy, error)) {
        damaged = true;
        failure = "the file is empty";
    } else {
        store = Connect(folder, failure, damaged);
    }

    fs::path firstKept;
    bool restored = false;
    // Second round: the restored copy failed as well, so it goes aside too and a fresh store starts.
    for (int round = 0; !store && damaged && round < 2; ++round) {
        Log::Error("settings store: " + file.string() + " is damaged (" + failure + ")");
        const fs::path kept = MoveAside(file, error);
        if (kept.empty())
            return fallBack("could not move the damaged " + file.string() + " aside: " + error.message(),
                            "Your saved progress in " + file.string() +
                                " is damaged and could not be set aside (" + error.message() + ").");
        Log::Warning("settings store: kept the damaged file as " + kept.string());
        if (firstKept.empty()) firstKept = kept;
        restored = round == 0 && RestoreGoodCopy(goodCopy, file);
        store = Connect(folder, failure, damaged);
    }
    if (!store)
        return fallBack(
            "could not open " + file.string() + ": " + failure,
            "Your saved progress in " + file.string() + " could not be opened (" + failure + ").");

    if (!firstKept.empty()) {
        message = restored ? "Your saved progress was damaged and has been restored from the last good copy."
                           : "Your saved progress was damaged and could not be restored, so the game starts "
                             "with fresh progress.";
        message += " The damaged file was kept as " + firstKept.string() + ".";
    }
    Log::Info("settings store: using " + file.string());
    return finish(std::move(store));
}

bool SettingsStore::Prepare() {
    static_assert(std::size(kStatementSql) == kStatementCount);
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
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
    }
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
    if (BindText(statements[kDelete], 1, key)) return Step(kDelete, "deleting", key);
    LogError("deleting", key);
    return false;
}

bool SettingsStore::Put(std::string_view key, int type, long long intValue, std::string_view stringValue) {
    sqlite3_stmt* statement = statements[kPut];
    bool bound = BindText(statement, 1, key) && sqlite3_bind_int(statement, 2, type) == SQLITE_OK;
    if (type == kIntType)
        bound = bound && sqlite3_bind_int64(statement, 3, intValue) == SQLITE_OK &&
                sqlite3_bind_null(statement, 4) == SQLITE_OK;
    else
        bound = bound && sqlite3_bind_null(statement, 3) == SQLITE_OK && BindText(statement, 4, stringValue);
    if (!bound) {
        LogError("writing", key);
        sqlite3_reset(statement);
        if (!levels.empty()) batchFailed = true;
        return false;
    }
    return Step(kPut, "writing", key);
}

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
    if (!levels.empty()) batchFailed = true;
    return false;
}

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

size_t SettingsStore::BeginLevel() {
    if (levels.empty()) batchFailed = false;
    const bool taken = !batchFailed && sqlite3_step(statements[kSavepoint]) == SQLITE_DONE;
    sqlite3_reset(statements[kSavepoint]);
    if (!taken && !batchFailed) {
        LogError("starting a batch", {});
        batchFailed = true;
    }
    levels.push_back(taken);
    return levels.size() - 1;
}

bool SettingsStore::EndLevel(size_t level, bool commit) {
    if (level >= levels.size()) return false;  // already undone by an outer batch that ended first
    while (levels.size() > level + 1) {
        Log::Error("settings store: a batch ended while a batch inside it was open; undoing the inner one");
        EndLevel(levels.size() - 1, false);
    }
    const bool taken = levels.back();
    levels.pop_back();
    auto run = [this](Statement statement) {
        const bool done = sqlite3_step(statements[statement]) == SQLITE_DONE;
        sqlite3_reset(statements[statement]);
        return done;
    };

    bool landed = false;
    std::string why = batchFailed ? "a write in it failed" : "";
    if (taken && !sqlite3_get_autocommit(db)) {
        landed = commit && !batchFailed && run(kRelease);
        if (commit && !landed && why.empty()) why = sqlite3_errmsg(db);
        if (!landed) {
            // ROLLBACK TO keeps the savepoint; RELEASE then closes it empty.
            run(kRollbackTo);
            run(kRelease);
            if (levels.empty() && !sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } else if (why.empty()) {
        why = "SQLite ended its transaction after an error";
    }
    if (commit && !landed) {
        Log::Error("settings store: a batch was undone: " + why + " (" + Where() + ")");
        batchFailed = true;  // an outer batch must not commit without this one
    }

    if (levels.empty()) {
        batchFailed = false;
        if (syncPending) {
            syncPending = false;
            Sync();
        }
    }
    return landed;
}

// [SECTION] Safe points

bool SettingsStore::Sync() {
    if (!levels.empty()) {
        syncPending = true;
        return true;
    }
    if (InMemory()) return true;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) LogError("checkpointing", {});
    return RefreshGoodCopy() && rc == SQLITE_OK;
}

bool SettingsStore::RefreshGoodCopy() {
    const fs::path goodCopy = folder / kGoodCopyName;
    std::string check;
    if (const int rc = Query(db, "PRAGMA quick_check", &check); rc != SQLITE_OK || check != "ok") {
        Log::Error("settings store: kept the old " + goodCopy.string() + " because " +
                   (folder / kFileName).string() + " fails its check (" +
                   (rc != SQLITE_OK ? sqlite3_errmsg(db) : check) + ")");
        return false;
    }

    // Written under a temporary name and renamed, so a kill midway leaves the old copy whole.
    const fs::path staging = goodCopy.string() + ".tmp";
    std::error_code error;
    fs::remove(staging, error);
    fs::remove(staging.string() + "-journal", error);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(staging.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        if (backup) sqlite3_backup_step(backup, -1);
        rc = backup ? sqlite3_backup_finish(backup) : sqlite3_errcode(copy);
    }
    // The copied header says WAL; a rollback-journal copy can be checked read-only without side files.
    std::string mode;
    if (rc == SQLITE_OK) rc = Query(copy, "PRAGMA journal_mode = DELETE", &mode);
    const std::string copyError = rc != SQLITE_OK ? (copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc)) : "";
    if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    if (rc == SQLITE_OK) fs::rename(staging, goodCopy, error);
    if (rc != SQLITE_OK || error) {
        Log::Error("settings store: could not refresh " + goodCopy.string() + ": " +
                   (rc != SQLITE_OK ? copyError : error.message()));
        fs::remove(staging, error);
        return false;
    }
    SyncPath(folder, true);
    return true;
}

}  // namespace titan
