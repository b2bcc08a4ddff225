#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/StoreFiles.h"

namespace titan::test {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Asks SQLite directly, so the checks do not rely on the code under test: the first value of the
// first row, "no row", or the error.
inline std::string RawQuery(const std::filesystem::path& file, const std::string& sql, bool create = false) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "error: ";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            result += sqlite3_errmsg(db);
        else if (int rc = sqlite3_step(statement); rc == SQLITE_ROW)
            result = sqlite3_column_text(statement, 0)
                         ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                         : "NULL";
        else
            result = rc == SQLITE_DONE ? "no row" : result + sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Runs a script of statements on a file, creating it; "" on success.
inline std::string RawScript(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr))
        result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

// A string whose every position differs from its neighbours, so a cut or shift shows.
inline std::string LongText(size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i)
        text += std::to_string(i) + (i % 7 ? "," : "'\"\n");
    text.resize(length);
    return text;
}

struct ChildResult {
    bool killed = false;  // by SIGKILL
    bool exitedCleanly = false;
    std::string report;  // what the child wrote
};

// Runs fn in a forked child that may write a report (broken expectations, as text) and exits.
inline ChildResult RunInChild(const std::function<std::string()>& fn) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        Log::SetEcho(false);
        const std::string report = fn();
        (void)!::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ChildResult result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.report.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    result.killed = child > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    result.exitedCleanly = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("titan-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        Log::Clear();
        PlayerNotices::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        PlayerNotices::Reset();
        StoreFiles::stepHook = nullptr;
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    // Opens the file store and expects no trouble on the way.
    std::unique_ptr<SettingsStore> OpenClean() {
        std::string message;
        auto store = SettingsStore::Open(folder, &message);
        EXPECT_FALSE(store->InMemory());
        EXPECT_FALSE(store->ReadOnly());
        EXPECT_EQ(message, "");
        return store;
    }

public:
    std::filesystem::path File() const { return folder / "progress.db"; }
    std::filesystem::path GoodCopy() const { return folder / "progress.good.db"; }

protected:
    std::vector<std::filesystem::path> DamagedFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("progress.db.damaged-") && !name.ends_with("-wal"))
                found.push_back(entry.path());
        }
        return found;
    }

    // What a killed game leaves: 250 coins up to the last safe point (so in the good copy), 999 since,
    // in a WAL that belongs to the file.
    void MakeKilledStore(const std::string& name = "Rex") {
        std::filesystem::remove_all(folder);
        {
            auto store = OpenClean();
            store->SetInt("coins", 250);
            store->SetString("name", name);
            ASSERT_TRUE(store->Sync());
            store->SetInt("coins", 999);
            std::filesystem::copy_file(File(), folder / "killed.db");
            std::filesystem::copy_file(File().string() + "-wal", folder / "killed.db-wal");
        }
        std::filesystem::rename(folder / "killed.db", File());
        std::filesystem::rename(folder / "killed.db-wal", File().string() + "-wal");
    }

    std::filesystem::path folder;
};

}  // namespace titan::test
