/*
 * Checks how the settings store opens after its files were damaged, lost, swapped or made
 * unwritable, and that nothing it could still recover is thrown away. Each test builds a folder in
 * a known state with the fixture's helpers, changes it, opens the store, then compares the values,
 * the player's message and the raw bytes on disk. The usual start is a killed store whose values
 * tell its sources apart: 250 coins in the good copy, 999 in the WAL. Starts that must die midway,
 * run as another user or hit a file size limit run in a forked child, which reports back as text.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/StoreFiles.h"

namespace titan {
namespace {
namespace fs = std::filesystem;
using namespace test;

// Adds to the fixture a start that dies at a chosen restore step, and direct looks at the files a
// restore works with.
class StoreRecoveryTest : public StoreFixture {
protected:
    // Opens the store in a child that is killed when a restore reaches step.
    ChildResult OpenKilledAt(std::string_view step) {
        // The hook is set after the fork, so it exists only in the child and the parent's later
        // opens run undisturbed. If the step is not reached, the child exits normally and killed
        // stays false, which callers use to tell the two outcomes apart.
        return RunInChild([&] {
            StoreFiles::stepHook = [step](std::string_view reached) {
                if (reached == step) ::raise(SIGKILL);
            };
            SettingsStore::Open(folder, nullptr);
            return std::string();
        });
    }

public:
    // Public because the lambdas in a case table reach it through a StoreRecoveryTest reference,
    // which protected access would not allow from the class that TEST_F derives.
    fs::path Staged() const { return File().string() + ".restoring"; }
    // The answer is text straight from SQLite, so a missing row or an unreadable file fails the
    // comparison as "no row" or an error instead of passing for 0.
    std::string Coins(const fs::path& file) const {
        return RawQuery(file, "SELECT ivalue FROM kv WHERE key = 'coins'");
    }
};

constexpr const char* kOurTableSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, svalue TEXT);";

// [SECTION] Restoring the last good copy

TEST_F(StoreRecoveryTest, AKillAtAnyStepOfARestoreLosesNothing) {
    const auto& steps = StoreFiles::kRestoreSteps;
    for (const bool missing : {false, true}) {
        // A first kill at one step, then (unless none) a second one while the next start finishes it.
        for (size_t first = 0; first < steps.size(); ++first) {
            // Runs one past the last index, where second == steps.size() stands for no second
            // kill. Three steps would give six runs for each state of the file: (0,1), (0,2),
            // (0,none), (1,2), (1,none), (2,none).
            for (size_t second = first + 1; second <= steps.size(); ++second) {
                const std::string_view secondStep = second < steps.size() ? steps[second] : "none";
                SCOPED_TRACE(std::string(missing ? "missing" : "damaged") + " file, killed at " +
                             std::string(steps[first]) + ", then at " + std::string(secondStep));
                MakeKilledStore();
                const fs::path wal = File().string() + "-wal";
                std::string damagedBytes, walBytes;
                if (missing) {
                    fs::remove(File());
                    fs::remove(wal);
                } else {
                    // Same length, but no valid SQLite header, while the killed run's WAL stays
                    // beside it. Both are read back here because both must turn up unchanged under
                    // the damaged name.
                    WriteBytes(File(), std::string(fs::file_size(File()), 'Z'));
                    damagedBytes = ReadBytes(File());
                    walBytes = ReadBytes(wal);
                }
                const std::string goodBytes = ReadBytes(GoodCopy());

                // Asserted, since without a first kill the rest would only test an ordinary start.
                ASSERT_TRUE(OpenKilledAt(steps[first]).killed) << "the restore never reached this step";
                std::string_view lastKill = steps[first];
                // A second start that does not reach its step runs to its end, so lastKill keeps
                // the first step. The message expected below depends on which kill really came
                // last.
                if (second < steps.size() && OpenKilledAt(secondStep).killed) lastKill = secondStep;

                std::string message;
                auto store = SettingsStore::Open(folder, &message);
                ASSERT_FALSE(store->InMemory());
                EXPECT_FALSE(store->ReadOnly());
                // 250 can only come from the good copy's safe point; 999 would mean the old WAL
                // had been applied to the restored file.
                EXPECT_EQ(store->GetInt("coins"), 250);
                EXPECT_EQ(store->GetString("name"), "Rex");
                // Once the copy is in place the restore is done; the killed start could not say so.
                if (lastKill == "placed")
                    EXPECT_EQ(message, "");
                else
                    EXPECT_NE(message.find("restored from the last good copy"), std::string::npos) << message;
                // Whole files are compared inside EXPECT_TRUE so that a failure prints the short
                // note and not the binary contents of two databases.
                EXPECT_TRUE(ReadBytes(GoodCopy()) == goodBytes) << "the good copy was replaced";
                EXPECT_FALSE(fs::exists(Staged()));
                EXPECT_FALSE(fs::exists(Staged().string() + ".tmp"));
                const auto damaged = DamagedFiles();
                if (missing) {
                    EXPECT_TRUE(damaged.empty());
                } else {
                    // DamagedFiles skips names ending in "-wal", so a file kept with its WAL
                    // counts once. Two entries would mean that a restart set the damaged file
                    // aside again.
                    ASSERT_EQ(damaged.size(), 1u) << "the damaged file was kept twice, or not at all";
                    EXPECT_TRUE(ReadBytes(damaged[0]) == damagedBytes);
                    EXPECT_TRUE(ReadBytes(damaged[0].string() + "-wal") == walBytes);
                }
                // The recovered store must be fully usable: a new value has to pass through the
                // next safe point into the good copy.
                store->SetInt("coins", 260);
                EXPECT_TRUE(store->Sync());
                EXPECT_EQ(Coins(GoodCopy()), "260");
            }
        }
    }
}

TEST_F(StoreRecoveryTest, WhatAnInterruptedRestoreLeftIsFinished) {
    struct Case {
        const char* name;
        // Turns the fresh killed store into the leftover state under test. It must leave the good
        // copy alone, because that is what the restore draws on.
        std::function<void(StoreRecoveryTest&)> leave;
        const char* message;  // the start of the player's sentence
        size_t damagedFiles;
    };
    const Case cases[] = {
        {"progress.db deleted",
         [](StoreRecoveryTest& t) {
             fs::remove(t.File());
             fs::remove(t.File().string() + "-wal");
         },
         "Your saved progress was missing and has been restored from the last good copy.", 0},
        {"damaged file moved aside, copy staged, no progress.db (an earlier build's window)",
         [](StoreRecoveryTest& t) {
             WriteBytes(t.File(), "garbage");
             // The name has the prefix DamagedFiles looks for, so this case expects one damaged
             // file although the start itself finds progress.db missing, not damaged.
             fs::rename(t.File(), t.File().string() + ".damaged-20260101-000000");
             fs::rename(t.File().string() + "-wal", t.File().string() + ".damaged-20260101-000000-wal");
             fs::copy_file(t.GoodCopy(), t.Staged());
         },
         "Your saved progress was missing and has been restored from the last good copy.", 1},
        {"half a staged copy beside the damaged file",
         [](StoreRecoveryTest& t) {
             WriteBytes(t.File(), "garbage");
             fs::copy_file(t.GoodCopy(), t.Staged());
             // A staged copy cut to half its size must not be put in place as it is; reading 250
             // coins afterwards shows that a whole copy was used.
             fs::resize_file(t.Staged(), fs::file_size(t.Staged()) / 2);
         },
         "Your saved progress was damaged and has been restored from the last good copy.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeKilledStore();
        c.leave(*this);
        const std::string goodBytes = ReadBytes(GoodCopy());
        std::string message;
        auto store = SettingsStore::Open(folder, &message);
        ASSERT_FALSE(store->InMemory());
        EXPECT_EQ(store->GetInt("coins"), 250);
        EXPECT_TRUE(message.starts_with(c.message)) << message;
        EXPECT_EQ(DamagedFiles().size(), c.damagedFiles);
        EXPECT_FALSE(fs::exists(Staged()));
        EXPECT_TRUE(ReadBytes(GoodCopy()) == goodBytes);
        // The next safe point must not replace the good copy with empty progress.
        EXPECT_TRUE(store->Sync());
        EXPECT_EQ(Coins(GoodCopy()), "250");
    }
}

// [SECTION] Files that are not ours

TEST_F(StoreRecoveryTest, AFileThatIsNotOursIsKeptAsideAndNeverWritten) {
    struct Case {
        const char* name;
        std::string sql;
    };
    // Each case is foreign for a different reason: the first has no kv table, the second has our
    // table but another application_id, the third has a kv table and user_version 1 but the wrong
    // columns.
    const Case cases[] = {
        {"another program's database",
         "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes(text) "
         "VALUES('shopping');"},
        {"our table under another program's id",
         std::string(kOurTableSql) + "INSERT INTO kv VALUES('coins', 1, 5, NULL); PRAGMA user_version = 1; "
                                     "PRAGMA application_id = 305419896;"},
        {"a kv table of another shape",
         "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2); PRAGMA user_version = 1;"},
    };
    for (const Case& c : cases) {
        for (const bool withGoodCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (withGoodCopy ? ", with a good copy" : ", without a good copy"));
            MakeKilledStore();
            fs::remove(File());
            // SQLite pairs a WAL with a database by name alone, so the killed store's WAL must not
            // be left beside the foreign file.
            fs::remove(File().string() + "-wal");
            if (!withGoodCopy) fs::remove(GoodCopy());
            ASSERT_EQ(RawScript(File(), c.sql), "");
            const std::string foreignBytes = ReadBytes(File());
            const std::string goodBytes = withGoodCopy ? ReadBytes(GoodCopy()) : "";

            std::string message;
            auto store = SettingsStore::Open(folder, &message);
            ASSERT_FALSE(store->InMemory());
            // With no good copy the store starts empty, and an absent key reads as 0.
            EXPECT_EQ(store->GetInt("coins"), withGoodCopy ? 250 : 0);
            EXPECT_TRUE(
                message.starts_with("The file in place of your saved progress was not made by this game"))
                << message;
            EXPECT_NE(message.find(withGoodCopy ? "restored from the last good copy" : "fresh progress"),
                      std::string::npos)
                << message;
            const auto kept = DamagedFiles();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_NE(message.find(kept[0].string()), std::string::npos) << message;
            EXPECT_TRUE(ReadBytes(kept[0]) == foreignBytes) << "the foreign file was written";
            store->SetInt("gems", 1);
            store->Sync();
            // Closing can still make SQLite write, for example when it folds the WAL in, so the
            // foreign bytes are compared once more after the store is gone.
            store.reset();
            EXPECT_TRUE(ReadBytes(kept[0]) == foreignBytes) << "the foreign file was written";
            if (withGoodCopy) {
                EXPECT_EQ(Coins(GoodCopy()), "250");
                // The new gems row must have reached the good copy at the safe point, so its bytes
                // differ while the coins stay 250.
                EXPECT_FALSE(ReadBytes(GoodCopy()) == goodBytes) << "the good copy was not refreshed";
            }
        }
    }
}

TEST_F(StoreRecoveryTest, FilesOfEarlierBuildsAreOursAndGetOurId) {
    const std::string earlierBuild =
        std::string(kOurTableSql) +
        "INSERT INTO kv VALUES('coins', 1, 7, NULL); PRAGMA user_version = 1; PRAGMA journal_mode = WAL;";
    const std::string ourId = std::to_string(StoreFiles::kApplicationId);
    {
        SCOPED_TRACE("as progress.db");
        // SQLite creates a missing file but not a missing folder, and SetUp leaves none.
        fs::create_directories(folder);
        ASSERT_EQ(RawScript(File(), earlierBuild), "");
        // The temporary store is closed at the end of this statement, so the raw query below sees
        // the file after closing. OpenClean also expects an empty message: taking on the id is
        // silent.
        EXPECT_EQ(OpenClean()->GetInt("coins"), 7);
        EXPECT_EQ(RawQuery(File(), "PRAGMA application_id"), ourId);
    }
    {
        SCOPED_TRACE("as the good copy of a damaged file");
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The last journal_mode wins, so the good copy is a single file with no WAL beside it.
        ASSERT_EQ(RawScript(GoodCopy(), earlierBuild + "PRAGMA journal_mode = DELETE;"), "");
        WriteBytes(File(), "garbage");
        std::string message;
        EXPECT_EQ(SettingsStore::Open(folder, &message)->GetInt("coins"), 7);
        EXPECT_TRUE(message.starts_with("Your saved progress was damaged and has been restored")) << message;
        EXPECT_EQ(RawQuery(File(), "PRAGMA application_id"), ourId);
    }
    {
        SCOPED_TRACE("a new store");
        fs::remove_all(folder);
        OpenClean();
        EXPECT_EQ(RawQuery(File(), "PRAGMA application_id"), ourId);
    }
}

// [SECTION] Read-only progress

TEST_F(StoreRecoveryTest, ProgressThatCannotBeWrittenIsShownReadOnly) {
    // Customarily the uid and gid of the nobody account, which owns none of the files made here.
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* name;
        bool leaveWal;  // the last run was killed: some progress is only in the WAL
        fs::perms folderPerms;
        fs::perms filePerms;
        bool asNobody;
        bool diskFull;
        int coins;  // what the player is shown
        bool damaged = false;
    };
    using P = fs::perms;
    // In octal these are 0755, 0644 and 0444. Root can write in spite of mode bits, so the cases
    // marked "for root too" expect the store to respect the bits themselves.
    const P rwx = P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec;
    const P rw = P::owner_read | P::owner_write | P::group_read | P::others_read;
    const P r = P::owner_read | P::group_read | P::others_read;
    const Case cases[] = {
        {"a file without write bits, for root too", false, rwx, r, false, false, 250},
        {"the same after a killed run", true, rwx, r, false, false, 999},
        {"a file another user cannot write, in a folder they can", false, P::all, rw, true, false, 250},
        {"a folder another user cannot write", false, rwx, rw, true, false, 250},
        // SQLite cannot read a WAL whose index it may not create: the file is shown as of its last
        // checkpoint, and neither is touched.
        {"the same after a killed run", true, rwx, rw, true, false, 250},
        {"a folder without write bits, for root too", false,
         r | P::owner_exec | P::group_exec | P::others_exec, rw, false, false, 250},
        {"a full disk", true, rwx, rw, false, true, 250},
        // Nothing can be repaired there, but the good copy can still be shown.
        {"a damaged file in a folder another user cannot write", false, rwx, rw, true, false, 250, true},
    };
    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeKilledStore();
        // Opening replays the WAL and would show 999, so the coins are set back to 250 before the
        // close.
        if (!c.leaveWal) OpenClean()->SetInt("coins", 250);  // closing folds the WAL in and removes it
        const fs::path wal = File().string() + "-wal";
        ASSERT_EQ(fs::exists(wal), c.leaveWal);
        if (c.damaged) WriteBytes(File(), "garbage");
        std::set<std::string> namesBefore;
        for (const auto& entry : fs::directory_iterator(folder))
            namesBefore.insert(entry.path().filename().string());
        // A missing WAL reads as an empty string, so the later comparison also holds for cases
        // without one.
        const std::string fileBytes = ReadBytes(File()), walBytes = ReadBytes(wal),
                          goodBytes = ReadBytes(GoodCopy());
        fs::permissions(File(), c.filePerms);
        fs::permissions(folder, c.folderPerms);

        // Returns broken expectations as text, because a gtest failure recorded in a forked child
        // would be lost with it.
        const std::function<std::string()> play = [&] {
            Log::Clear();
            // The group goes first: once the uid is given up, the process may no longer change its
            // gid.
            if (c.asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return std::string("SKIP");
            if (c.diskFull) {
                // Writing past the limit raises SIGXFSZ, which would end the process; ignored, the
                // write fails with EFBIG as an ordinary error. A limit of 0 stops all writes to
                // regular files but not to the pipe that carries the report.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit none{0, 0};
                if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return std::string("setrlimit failed");
            }
            std::string failures;
            auto expect = [&](bool ok, const std::string& what) {
                if (!ok) failures += what + "; ";
            };
            std::string message;
            auto store = SettingsStore::Open(folder, &message);
            expect(store->ReadOnly() && !store->InMemory(), "not opened read-only");
            expect(message.find("nothing will be saved") != std::string::npos, "message: " + message);
            expect(store->GetInt("coins") == c.coins, "coins read " + std::to_string(store->GetInt("coins")));
            expect(store->GetString("name") == "Rex", "name read " + store->GetString("name"));
            expect(!store->SetInt("coins", 1), "a write reported success");
            expect(!store->SetString("name", "Max"), "a write reported success");
            expect(!store->DeleteKey("name"), "a delete reported success");
            expect(!store->Batch([&] { store->SetInt("coins", 2); }), "a batch of writes reported success");
            expect(store->Batch([&] { store->GetInt("coins"); }), "a batch of reads failed");
            // With nothing accepted there is nothing to save, so a safe point counts as a success.
            expect(store->Sync(), "a safe point failed");
            expect(store->GetInt("coins") == c.coins && store->GetString("name") == "Rex",
                   "a refused write landed");
            const auto& lines = Log::Lines();
            const auto count = [&](std::string_view fragment) {
                return std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
                    return line.text.find(fragment) != std::string::npos;
                });
            };
            // Four refused attempts came before this, yet the log must mention it exactly once.
            expect(count("not saving") == 1,
                   "refusals logged " + std::to_string(count("not saving")) + " times");
            expect(count("failed:") == 0, "SQLite was asked to write");
            expect(!PlayerNotices::HasUnread(), "a write-failure notice on top of the opening message");
            return failures;
        };
        // Only another user or a file size limit needs a process of its own.
        ChildResult child;
        if (c.asNobody || c.diskFull) {
            child = RunInChild(play);
        } else {
            child.report = play();
            child.exitedCleanly = true;
        }
        // Put back before the skip below can leave this round, since the next MakeKilledStore has
        // to delete the folder.
        fs::permissions(folder, P::owner_all);
        fs::permissions(File(), rw);
        if (child.report == "SKIP") {
            skipped.push_back(c.name);
            continue;
        }
        EXPECT_TRUE(child.exitedCleanly) << "the child crashed";
        EXPECT_EQ(child.report, "");
        std::set<std::string> namesAfter;
        for (const auto& entry : fs::directory_iterator(folder))
            if (!entry.path().filename().string().ends_with("-shm"))
                namesAfter.insert(entry.path().filename().string());
        // The "-shm" index may come and go when SQLite merely reads a WAL database, so it is left
        // out of both lists.
        std::erase_if(namesBefore, [](const std::string& name) { return name.ends_with("-shm"); });
        EXPECT_EQ(namesAfter, namesBefore) << "files were created or moved";
        EXPECT_TRUE(ReadBytes(File()) == fileBytes) << "the file was written";
        EXPECT_TRUE(ReadBytes(wal) == walBytes) << "the WAL was written";
        EXPECT_TRUE(ReadBytes(GoodCopy()) == goodBytes) << "the good copy was written";
    }
    // Skips only after the loop, so the cases that could run have been checked, and the test is
    // not shown as a plain pass.
    if (!skipped.empty())
        GTEST_SKIP() << "could not switch to another user for " << skipped.size() << " cases";
}

}  // namespace
}  // namespace titan
