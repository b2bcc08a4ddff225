/*
 * Judges an SQLite progress file by opening it read-only, and swaps a damaged one for a checked
 * copy. Examine opens the file and lets Classify turn its contents into a verdict; Restore runs
 * the same check on the copy it has just made before PutInPlace moves it over the old file.
 * PutInPlace and MoveAside both call KeepAside first and stop if it reports an error, so the old
 * file and its WAL are not removed before they have a second name. What an interrupted run had
 * already done is worked out from names and inodes on disk, not from saved state.
 */
#include "engine/core/StoreFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace titan {
namespace fs = std::filesystem;

namespace {

bool IsDamage(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// The first column of the first row, or the error code.
int QueryInt(sqlite3* db, const char* sql, long long& value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    // A query without rows ends in SQLITE_DONE, which is reported as success with value left as
    // the caller set it.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        // The text belongs to the statement, so it is copied before finalize frees it. SQL NULL
        // becomes an empty string.
        value = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file name as an SQLite URI: the characters a URI gives a meaning are escaped.
std::string Uri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        // '#' is 0x23 and becomes %23. An unescaped '?' in a folder name would end the path and
        // turn the rest into parameters, and a name holding a literal %41 would be read as 'A'.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[(c >> 4) & 0xf];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// The order of the tests decides the verdict: a file that fails quick_check is Damaged whatever
// its ids say, and a nonzero id that is not ours is Foreign even if the file has a kv table.
StoreFiles::Examination Classify(sqlite3* db) {
    using Verdict = StoreFiles::Verdict;
    auto failed = [db](int rc) {
        // The reason is a std::string copy of SQLite's message, so it stays valid after Examine
        // closes db.
        return StoreFiles::Examination{IsDamage(rc) ? Verdict::Damaged : Verdict::Unreadable,
                                       sqlite3_errmsg(db)};
    };
    std::string check;
    if (const int rc = QueryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK) return failed(rc);
    if (check != "ok") return {Verdict::Damaged, "quick_check: " + check};
    long long application = 0, version = 0, objects = 0;
    if (const int rc = QueryInt(db, "PRAGMA application_id", application); rc != SQLITE_OK) return failed(rc);
    if (const int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) return failed(rc);
    if (const int rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK)
        return failed(rc);
    sqlite3_stmt* statement = nullptr;
    // Compiling the query is enough to learn whether kv has these four columns; it is not stepped,
    // so no row is read.
    const bool hasKv = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, svalue FROM kv", -1, &statement,
                                          nullptr) == SQLITE_OK;
    sqlite3_finalize(statement);

    const bool ourId = application == StoreFiles::kApplicationId;
    // SQLite reports 0 when no id was set, so such a file is not rejected here but judged by its
    // version and table below.
    if (application != 0 && !ourId)
        return {Verdict::Foreign,
                "it belongs to another program (application id " + std::to_string(application) + ")"};
    // With kSchemaVersion 1, a file at version 2 is Newer if it has our id or a kv table; with
    // neither it falls through to Foreign.
    if (version > StoreFiles::kSchemaVersion && (ourId || hasKv))
        return {Verdict::Newer,
                "it was written by a newer version of the game, schema " + std::to_string(version)};
    if (version == 0 && objects == 0) return {Verdict::Empty, "it holds nothing"};
    if (version >= 1 && version <= StoreFiles::kSchemaVersion && hasKv) return {Verdict::Ours, ""};
    if (ourId) return {Verdict::Damaged, "its progress table is missing"};
    return {Verdict::Foreign, "it holds no progress of this game (schema " + std::to_string(version) + ")"};
}

std::string TimeStamp() {
    // Local time to the second, so two calls can give the same text; KeepAside adds a counter when
    // a name is taken.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool SameFile(const fs::path& path, const struct stat& info) {
    struct stat other {};
    // Inode numbers are unique only within one file system, so the device must match too. A path
    // that cannot be read counts as a different file.
    return ::stat(path.c_str(), &other) == 0 && other.st_dev == info.st_dev && other.st_ino == info.st_ino;
}

// A hard link keeps the exact bytes without copying them; where links are refused, a synced copy.
bool Keep(const fs::path& from, const fs::path& to, std::error_code& error) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    // A copy would not help with these errors, so they are reported at once. Others, such as EPERM
    // from a file system without hard links, go on to the copy.
    if (errno == EEXIST || errno == ENOENT || errno == ENOSPC || errno == EROFS || errno == EACCES) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    if (!fs::copy_file(from, to, error)) return false;
    if (!StoreFiles::SyncPath(to, false)) error = std::error_code(errno, std::generic_category());
    return !error;
}

// The name an earlier, interrupted attempt gave this file or its WAL, found by their inodes.
fs::path FindKept(const fs::path& file, const struct stat* fileInfo, const struct stat* walInfo) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // A WAL is matched only when the file itself is gone, as after a kill in MoveAside, which
        // deletes the file first. Cutting the 4 characters of "-wal" gives the name the pair was
        // kept under.
        if (name.ends_with("-wal")) {
            if (!fileInfo && walInfo && SameFile(entry.path(), *walInfo))
                return entry.path().string().substr(0, entry.path().string().size() - 4);
        } else if (fileInfo && SameFile(entry.path(), *fileInfo)) {
            return entry.path();
        }
    }
    return {};
}

}  // namespace

void StoreFiles::Reached(std::string_view step) {
    if (stepHook) stepHook(step);
}

StoreFiles::Examination StoreFiles::Examine(const fs::path& file, sqlite3** keep, bool lastCheckpoint) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) return {Verdict::Missing, "it is missing"};
    if (!fs::is_regular_file(status)) return {Verdict::Unreadable, "it is not a regular file"};
    // A new store writes its header at once, so an empty file holds nothing; SQLite must not open it
    // either, as it would delete a WAL beside an empty file.
    if (fs::file_size(file, error) == 0 && !error) return {Verdict::Empty, "the file is empty"};

    // Without a journal the file alone holds everything: an immutable reader sees it all and creates no
    // -wal or -shm beside it. A journal needs SQLite's normal reader.
    const bool journal = !lastCheckpoint && (fs::exists(file.string() + "-wal", error) ||
                                             fs::exists(file.string() + "-journal", error));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(Uri(file, journal ? "?mode=ro" : "?immutable=1").c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Examination result;
    if (rc != SQLITE_OK) {
        // The handle can be null when SQLite could not allocate it; sqlite3_errstr needs no
        // connection.
        result = {IsDamage(rc) ? Verdict::Damaged : Verdict::Unreadable,
                  db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    } else {
        // Waits up to 2 seconds for another connection's lock; a lock held longer ends as
        // Unreadable, not Damaged.
        sqlite3_busy_timeout(db, 2000);
        result = Classify(db);
    }
    // *keep is written only for Ours, so the caller should set it to null beforehand. In the other
    // cases the connection is closed here, and sqlite3_close accepts null.
    if (keep && result.verdict == Verdict::Ours) {
        *keep = db;
    } else {
        sqlite3_close(db);
    }
    return result;
}

StoreFiles::Access StoreFiles::Probe(const fs::path& folder, std::string& reason) {
    struct stat info {};
    // Root can create files in a folder without write bits, so the mode is tested before trying.
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 0222) == 0) {
        reason = "it is read-only";
        return Access::ReadOnly;
    }
    auto refused = [&](int code) {
        reason = std::strerror(code);
        return code == ENOSPC || code == EDQUOT || code == EFBIG ? Access::Full : Access::ReadOnly;
    };
    const fs::path probe = folder / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return refused(errno);
    // A full disk still takes an empty file, but not the first pages of a journal.
    const char block[4096] = {};
    const ssize_t written = ::write(fd, block, sizeof block);
    // errno is saved before close and unlink can overwrite it. A short write sets no errno, so
    // 1024 of 4096 bytes counts as a full disk.
    const int code = written < 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(probe.c_str());
    return written == static_cast<ssize_t>(sizeof block) ? Access::Writable : refused(code);
}

bool StoreFiles::IsReadOnlyFile(const fs::path& file) {
    struct stat info {};
    // A missing file is not read-only; whether one can be created is for Probe to tell.
    if (::stat(file.c_str(), &info) != 0) return false;
    return (info.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// Syncing a file makes its bytes durable; syncing the directory does the same for names just
// linked, renamed or removed in it.
bool StoreFiles::SyncPath(const fs::path& path, bool directory) {
    const int fd =
        ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY | O_CLOEXEC : O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

fs::path StoreFiles::StagedName(const fs::path& file) {
    return file.string() + ".restoring";
}

// An empty result means either failure or nothing to keep, so callers must look at error. The
// originals stay in place throughout.
fs::path StoreFiles::KeepAside(const fs::path& file, std::error_code& error) {
    error.clear();
    const fs::path wal = file.string() + "-wal";
    struct stat fileInfo {
    }, walInfo{};
    const bool hasFile = ::stat(file.c_str(), &fileInfo) == 0;
    const bool hasWal = ::stat(wal.c_str(), &walInfo) == 0;
    fs::path kept;
    if (hasFile || hasWal) kept = FindKept(file, hasFile ? &fileInfo : nullptr, hasWal ? &walInfo : nullptr);
    if (kept.empty() && (hasFile || hasWal)) {
        const std::string base = file.string() + ".damaged-" + TimeStamp();
        kept = base;
        std::error_code ignored;
        // A name is free only if its -wal partner is free too, otherwise the file could be paired
        // with a stranger's WAL. A taken base is followed by base-2, then base-3.
        for (int counter = 2; fs::exists(kept, ignored) || fs::exists(kept.string() + "-wal", ignored);
             ++counter)
            kept = base + "-" + std::to_string(counter);
        if (hasFile && !Keep(file, kept, error)) return {};
    }
    Reached("kept file");
    if (hasWal) {
        const fs::path keptWal = kept.string() + "-wal";
        // A rerun after a kill finds the WAL already linked under this name; linking again would
        // fail with EEXIST.
        if (!SameFile(keptWal, walInfo) && !Keep(wal, keptWal, error)) return {};
    }
    Reached("kept wal");
    // The new names must be on disk before a caller deletes the originals, or a power loss could
    // take both.
    if (!kept.empty() && !SyncPath(file.parent_path(), true)) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    return kept;
}

fs::path StoreFiles::MoveAside(const fs::path& file, std::error_code& error) {
    const fs::path kept = KeepAside(file, error);
    if (error) return {};
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        fs::remove(file.string() + suffix, ignored);
    }
    SyncPath(file.parent_path(), true);
    return kept;
}

bool StoreFiles::Restore(const fs::path& goodCopy, const fs::path& file, fs::path& kept,
                         std::string& failure) {
    const fs::path staged = StagedName(file);
    // Copied under a second name and renamed, so that a .restoring file is always a whole copy.
    const fs::path partial = staged.string() + ".tmp";
    std::error_code error;
    fs::remove(partial, error);
    // Only this one file is copied; changes still in a WAL beside the good copy would not come
    // along.
    fs::copy_file(goodCopy, partial, fs::copy_options::overwrite_existing, error);
    if (!error) Reached("copied");
    // The bytes are synced before the rename, so the .restoring name cannot outlive a power loss
    // with its contents missing.
    if (!error && !SyncPath(partial, false)) error = std::error_code(errno, std::generic_category());
    if (error) {
        failure = error.message();
    } else if (const Examination copy = Examine(partial); copy.verdict != Verdict::Ours) {
        failure = "the copy fails its check (" + copy.reason + ")";
    } else {
        fs::rename(partial, staged, error);
        if (error) failure = error.message();
    }
    // failure doubles as the flag for the steps above, so it must be empty on entry: text left
    // from an earlier call would make a good copy return false.
    if (!failure.empty()) {
        fs::remove(partial, error);
        return false;
    }
    SyncPath(file.parent_path(), true);
    Reached("staged");
    // If this fails, the staged copy stays on disk and PutInPlace can be called again without
    // copying.
    return PutInPlace(staged, file, kept, failure);
}

bool StoreFiles::PutInPlace(const fs::path& staged, const fs::path& file, fs::path& kept,
                            std::string& failure) {
    std::error_code error;
    // kept is set even if a later step fails, so the caller can still name the file that was put
    // aside.
    kept = KeepAside(file, error);
    if (error) {
        failure = "could not keep " + file.string() + " aside: " + error.message();
        return false;
    }
    // A WAL left beside the restored copy would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        fs::remove(side, error);
        if (error || fs::exists(side, error)) {
            failure = "could not remove " + side.string() + ": " + error.message();
            return false;
        }
    }
    Reached("cleared");
    // The rename replaces the old file in one step, so file names either the old contents or the
    // whole copy. The old contents remain under kept.
    fs::rename(staged, file, error);
    if (error) {
        failure = error.message();
        return false;
    }
    SyncPath(file.parent_path(), true);
    Reached("placed");
    return true;
}

}  // namespace titan
