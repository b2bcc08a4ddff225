/*
 * Tests the key-value settings store on real SQLite files, with Prefs and the choice of data
 * folder on top. Many tests open a store in the fixture's folder, change it, then check it through
 * a second connection, a reopened store or a raw SQL query, so that committed state is seen rather
 * than the writer's own view. The fault tests damage files, kill a forked writer or limit its file
 * size, and expect the store to return to the last good copy, start fresh or run in memory. Sync
 * is what brings that copy up to date.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/StoreTransaction.h"

namespace titan {
namespace {
namespace fs = std::filesystem;

using namespace test;

class SettingsStoreTest : public StoreFixture {};

// [SECTION] Values

TEST_F(SettingsStoreTest, ReadsFollowTheLastWriteAndItsType) {
    // Each case runs write on a new store, then reads the key k three ways. After SetInt("k", 5),
    // for example, GetInt gives 5, GetString falls back to "default" because the stored type is
    // int, and HasKey is true.
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> write;
        int expectedInt;             // read with default -1
        std::string expectedString;  // read with default "default"
        bool present;
    };
    const Case cases[] = {
        {"never written", [](SettingsStore&) {}, -1, "default", false},
        {"int is no string", [](SettingsStore& s) { s.SetInt("k", 5); }, 5, "default", true},
        {"digits are no int", [](SettingsStore& s) { s.SetString("k", "42"); }, -1, "42", true},
        {"string replaces int",
         [](SettingsStore& s) {
             s.SetInt("k", 5);
             s.SetString("k", "x");
         },
         -1, "x", true},
        {"int replaces string",
         [](SettingsStore& s) {
             s.SetString("k", "x");
             s.SetInt("k", 9);
         },
         9, "default", true},
        {"deleted",
         [](SettingsStore& s) {
             s.SetInt("k", 5);
             s.DeleteKey("k");
         },
         -1, "default", false},
        {"keys are case-sensitive", [](SettingsStore& s) { s.SetInt("K", 5); }, -1, "default", false},
        {"keys are exact", [](SettingsStore& s) { s.SetInt("k ", 5); }, -1, "default", false},
        {"empty string is a value", [](SettingsStore& s) { s.SetString("k", std::string_view{}); }, -1, "",
         true},
        {"largest int", [](SettingsStore& s) { s.SetInt("k", INT_MAX); }, INT_MAX, "default", true},
        {"smallest int", [](SettingsStore& s) { s.SetInt("k", INT_MIN); }, INT_MIN, "default", true},
        {"zero is a value", [](SettingsStore& s) { s.SetInt("k", 0); }, 0, "default", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = SettingsStore::OpenInMemory();
        c.write(*store);
        EXPECT_EQ(store->GetInt("k", -1), c.expectedInt);
        EXPECT_EQ(store->GetString("k", "default"), c.expectedString);
        EXPECT_EQ(store->HasKey("k"), c.present);
    }
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTripThroughTheFile) {
    // The texts hold quotes, SQL fragments, placeholder syntax, multi-byte characters and an empty
    // key; they come back unchanged only if they reach SQLite as data and not as part of the
    // statement.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"'; DROP TABLE kv; --", "'; DROP TABLE kv; --"},
        {"it's \"quoted\"", "O'Brien said \"hi\" \\ `tick`"},
        {"Größe 東京 🤖", "Ünïcødé ✓ 🚀 日本語 مرحبا"},
        {"?1 :name @x $y %s", "?2 :value"},
        {"", "the empty key"},
        {"long", LongText(10000)},
        {"longer", LongText(300000)},
        {LongText(2000), "a long key"},
    };
    {
        auto writer = OpenClean();
        for (const auto& [key, value] : pairs)
            writer->SetString(key, value);
        writer->SetInt("x' OR '1'='1", 77);

        // A second connection sees only committed data: every write must already be committed.
        auto reader = OpenClean();
        for (const auto& [key, value] : pairs)
            EXPECT_EQ(reader->GetString(key), value) << key.substr(0, 40);
    }
    auto reopened = OpenClean();
    for (const auto& [key, value] : pairs)
        EXPECT_EQ(reopened->GetString(key), value) << key.substr(0, 40);
    EXPECT_EQ(reopened->GetInt("x' OR '1'='1"), 77);
    // If the quote in the key above ended it early, the row would be stored under x.
    EXPECT_FALSE(reopened->HasKey("x"));
}

TEST_F(SettingsStoreTest, RowsThisCodeDidNotWriteReadAsTheDefault) {
    // Creates the file with its kv table and closes it again, so the raw inserts below have a
    // table to write to.
    OpenClean();
    // Type 1 stands for int and 2 for string. 1099511627776 is 2^40, beyond a 32-bit int, so it
    // must read as the default and not be cut down to its low 32 bits, which are 0.
    const char* rows[] = {
        "('int beyond int', 1, 1099511627776, NULL)",
        "('int below int', 1, -1099511627776, NULL)",
        "('string without text', 2, NULL, NULL)",
        "('string as blob', 2, NULL, x'00ff')",
        "('int as real', 1, 1.5, NULL)",
        "('unknown type', 7, 3, 'x')",
    };
    for (const char* row : rows)
        ASSERT_EQ(RawQuery(File(), std::string("INSERT INTO kv(key, type, ivalue, svalue) VALUES ") + row),
                  "no row");
    auto store = OpenClean();
    for (const char* key : {"int beyond int", "int below int", "string without text", "string as blob",
                            "int as real", "unknown type"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->GetInt(key, -1), -1);
        EXPECT_EQ(store->GetString(key, "default"), "default");
        EXPECT_TRUE(store->HasKey(key));
    }
}

// [SECTION] Batches

TEST_F(SettingsStoreTest, BatchesLandWholeOrNotAtAll) {
    auto store = OpenClean();
    // Stands for an outside reader: store sees its own pending writes, while other sees them once
    // the outermost batch has committed.
    auto other = OpenClean();
    store->SetInt("coins", 100);

    EXPECT_THROW(store->Batch([&] {
        store->SetInt("coins", 50);
        store->SetInt("sword", 1);
        throw std::runtime_error("purchase failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("sword"));
    // Nothing may be left open: a later single write must commit at once.
    store->SetInt("after", 1);
    EXPECT_EQ(other->GetInt("after"), 1);

    EXPECT_TRUE(store->Batch([&] {
        store->SetInt("coins", 40);
        EXPECT_EQ(other->GetInt("coins"), 100) << "a batch's writes are seen before it ends";
        try {
            // The inner batch is undone by itself: once its exception is caught, the outer one
            // goes on and lands coins 40 and sword 1 without gem.
            store->Batch([&] {
                store->SetInt("gem", 1);
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
        store->SetInt("sword", 1);
    }));
    EXPECT_EQ(other->GetInt("coins"), 40);
    EXPECT_EQ(other->GetInt("sword"), 1);
    EXPECT_FALSE(other->HasKey("gem"));

    EXPECT_THROW(store->Batch([&] {
        // The inner batch reports success, but its write is final only when the outer batch
        // commits; here the outer one throws and shield goes with it.
        EXPECT_TRUE(store->Batch([&] { store->SetInt("shield", 1); }));
        throw std::runtime_error("outer");
    }),
                 std::runtime_error);
    EXPECT_FALSE(other->HasKey("shield")) << "an inner batch outlived the outer one that failed";

    {
        // A StoreTransaction that reaches the end of its scope without a commit rolls back, so
        // coins stays 40.
        StoreTransaction transaction(*store);
        store->SetInt("coins", 0);
    }
    EXPECT_EQ(other->GetInt("coins"), 40);
}

TEST_F(SettingsStoreTest, SyncInsideABatchWaitsForItsEnd) {
    auto store = OpenClean();
    store->SetInt("coins", 100);
    store->Sync();
    // Reads coins from the good copy by raw SQL, bypassing the store, so the result shows what
    // Sync has written there.
    const auto goodCoins = [&] { return RawQuery(GoodCopy(), "SELECT ivalue FROM kv WHERE key = 'coins'"); };
    // The copy still holds 100 while the batch is open and takes the 1 when it ends; copying at
    // once could save a half-done batch.
    EXPECT_TRUE(store->Batch([&] {
        store->SetInt("coins", 1);
        store->Sync();
        EXPECT_EQ(goodCoins(), "100");
    }));
    EXPECT_EQ(goodCoins(), "1");
    EXPECT_THROW(store->Batch([&] {
        store->SetInt("coins", 2);
        store->Sync();
        throw std::runtime_error("undo");
    }),
                 std::runtime_error);
    EXPECT_EQ(goodCoins(), "1");
}

// [SECTION] Crashes and faults

TEST_F(SettingsStoreTest, AWriteThatFailsUndoesItsWholeBatch) {
    OpenClean()->SetInt("coins", 100);
    // The trigger makes SQLite refuse one key. RAISE(ABORT) undoes just the failing statement and
    // leaves the transaction open, so undoing the batch's earlier writes is up to the store.
    ASSERT_EQ(RawQuery(File(),
                       "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'refused' "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"),
              "no row");
    auto store = OpenClean();
    store->SetInt("refused", 1);
    EXPECT_TRUE(Log::Contains("writing 'refused' failed: refused by the test"));
    // A refused write does not throw; Batch returns false instead. Both coins, written before the
    // refusal, and sword, written after it, must be undone.
    EXPECT_FALSE(store->Batch([&] {
        store->SetInt("coins", 50);
        store->SetInt("refused", 1);
        store->SetInt("sword", 1);
    }));
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("sword"));
    store->SetInt("coins", 60);
    EXPECT_EQ(OpenClean()->GetInt("coins"), 60);
}

TEST_F(SettingsStoreTest, KilledWriterLosesNothingItCommitted) {
    constexpr int kMillion = 1000000;
    for (int round : {150, 400, 700}) {
        SCOPED_TRACE("killed after " + std::to_string(round) + " reports");
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            auto store = SettingsStore::Open(folder, nullptr);
            for (int i = store->GetInt("counter") + 1;; ++i) {
                // A purchase: debit and grant must always add up.
                store->Batch([&] {
                    // Keeps coins + items at 1000000: for i = 152 the pair is 999848 and 152. A
                    // batch cut in half would break the sum.
                    store->SetInt("coins", kMillion - i);
                    store->SetInt("items", i);
                });
                store->SetInt("counter", i);
                store->SetString("note", "entry " + std::to_string(i));
                if (i % 25 == 0) store->Sync();
                // Sent after the writes for entry i have returned, so a number the parent has read
                // stands for data that must survive the kill.
                if (::write(report[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(report[1]);
        int last = 0;
        // The parent's write end is closed by now; otherwise the pipe would not reach its end
        // after the child dies and the draining loop below would block.
        for (int reports = 0, value;
             reports < round && ::read(report[0], &value, sizeof value) == sizeof value; ++reports)
            last = value;
        ::kill(child, SIGKILL);
        // Collects the reports still in the pipe at the kill, so last is the final number the
        // child managed to send.
        for (int value; ::read(report[0], &value, sizeof value) == sizeof value;)
            last = value;
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
        ASSERT_GT(last, 0);

        EXPECT_EQ(RawQuery(File(), "PRAGMA integrity_check"), "ok");
        if (fs::exists(GoodCopy())) {
            EXPECT_EQ(RawQuery(GoodCopy(), "PRAGMA integrity_check"), "ok");
        }
        auto store = OpenClean();
        const int counter = store->GetInt("counter");
        // The kill may land after a commit and before its report.
        EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs reported " << last;
        // The child writes the batch, then counter, then note. A kill after the batch for 152
        // leaves counter at 151 and items at 152; a kill right after counter 152 leaves note at
        // "entry 151".
        const int items = store->GetInt("items");
        EXPECT_TRUE(items == counter || items == counter + 1) << items;
        EXPECT_EQ(store->GetInt("coins") + items, kMillion);
        const std::string note = store->GetString("note");
        EXPECT_TRUE(note == "entry " + std::to_string(counter) ||
                    note == "entry " + std::to_string(counter - 1))
            << note;
    }
}

TEST_F(SettingsStoreTest, WriteFailureAtRunTimeIsLoggedAndKeepsEarlierValues) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child runs out of file space; it reports broken expectations as text.
        ::close(report[0]);
        std::string failures;
        // gtest failures recorded in the child would not reach the parent's results, so they are
        // collected as text and sent through the pipe; an empty text means that the expectations
        // held.
        auto expect = [&](bool ok, const char* what) {
            if (!ok) failures += std::string(what) + "; ";
        };
        auto store = SettingsStore::Open(folder, nullptr);
        store->SetInt("coins", 5);
        // By default SIGXFSZ ends the process when a file would pass its size limit. Ignored, it
        // turns into a failed write that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 1 MiB (1 << 20) and the string below is 4 MiB (4 << 20), so writing it has
        // to fail.
        const rlimit limit{1 << 20, 1 << 20};
        expect(::setrlimit(RLIMIT_FSIZE, &limit) == 0, "setrlimit");
        const std::string big = LongText(4 << 20);
        store->SetString("big", big);
        expect(store->GetString("big", "none") == "none", "a failed write reads back");
        expect(Log::Contains("writing 'big' failed"), "the failure is not logged");
        // coins goes to 7, the big write fails, then coins goes to 8. Batch must return false, and
        // the 5 from before the limit must remain.
        expect(!store->Batch([&] {
            store->SetInt("coins", 7);
            store->SetString("big", big);
            store->SetInt("coins", 8);  // SQLite has ended the transaction; this must not commit alone
        }),
               "a batch that could not be committed reports success");
        expect(store->GetInt("coins") == 5, "part of a failed batch landed");
        // The player hears of it once, not once per write.
        const auto& notices = PlayerNotices::Unread();
        expect(notices.size() == 1 && notices[0].text.starts_with("Your progress could not be saved (") &&
                   notices[0].kind == PlayerNotices::Kind::Error,
               "not exactly one notice that progress could not be saved");
        PlayerNotices::Dismiss();
        store->SetString("big", big);
        expect(!PlayerNotices::HasUnread(), "a second notice in the same run");
        (void)!::write(report[1], failures.data(), failures.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string failures;
    char buffer[256];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, n);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked apart from the text: a child that crashed might send nothing, and the empty string
    // alone would pass for success.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child crashed";
    EXPECT_EQ(failures, "");
    EXPECT_EQ(RawQuery(File(), "PRAGMA integrity_check"), "ok");
}

// [SECTION] Opening damaged and unusable files

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheLastGoodCopyReturns) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
    };
    // Each entry spoils the file in place. An emptied file needs detecting as well, because SQLite
    // opens a zero-length file as a new, empty database without complaint.
    const Damage damages[] = {
        {"garbage", [](const fs::path& f) { WriteBytes(f, std::string(fs::file_size(f), '\x5a')); }},
        {"truncated to half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"truncated inside the header", [](const fs::path& f) { fs::resize_file(f, 50); }},
        {"emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"wrong free page count, which only the check sees",
         [](const fs::path& f) {
             std::fstream file(f, std::ios::binary | std::ios::in | std::ios::out);
             // SQLite's header keeps the number of free pages at offset 36 as a four-byte
             // big-endian integer. Setting it to 3 leaves the file readable, so an integrity check
             // is needed to notice.
             file.seekp(36);
             file.write("\0\0\0\3", 4);
         }},
        {"header overwritten",
         [](const fs::path& f) {
             std::fstream(f, std::ios::binary | std::ios::in | std::ios::out) << "not a database at all";
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(folder);
        const std::string name = LongText(20000);
        {
            auto store = OpenClean();
            store->SetInt("coins", 250);
            store->SetString("name", name);
            ASSERT_TRUE(store->Sync());
            store->SetInt("coins", 999);  // after the safe point: lost with the damaged file
            // What a killed game leaves: the file as of the last checkpoint, and a WAL that belongs to it.
            fs::copy_file(File(), folder / "killed.db");
            // Copied while the store is open, because closing the last connection normally makes
            // SQLite merge the WAL into the database and delete it.
            fs::copy_file(File().string() + "-wal", folder / "killed.db-wal");
        }
        fs::rename(folder / "killed.db", File());
        fs::rename(folder / "killed.db-wal", File().string() + "-wal");
        const std::string goodBytes = ReadBytes(GoodCopy());
        damage.apply(File());
        const std::string damagedBytes = ReadBytes(File());
        Log::Clear();

        std::string message;
        auto store = SettingsStore::Open(folder, &message);
        ASSERT_FALSE(store->InMemory());
        EXPECT_EQ(store->GetInt("coins"), 250);
        EXPECT_EQ(store->GetString("name"), name);
        const auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_TRUE(ReadBytes(damaged[0]) == damagedBytes) << "the kept file differs from the damaged one";
        // The WAL has to move away with its database; left under the old name, SQLite would find
        // it beside the restored file.
        EXPECT_TRUE(fs::exists(damaged[0].string() + "-wal"));
        EXPECT_NE(message.find("restored from the last good copy"), std::string::npos) << message;
        EXPECT_NE(message.find(damaged[0].string()), std::string::npos) << message;
        EXPECT_TRUE(Log::Contains(File().string() + " is damaged"));
        EXPECT_TRUE(ReadBytes(GoodCopy()) == goodBytes) << "the good copy was replaced";
        store->SetInt("coins", 260);
        store.reset();
        EXPECT_EQ(OpenClean()->GetInt("coins"), 260);
    }
}

TEST_F(SettingsStoreTest, WithoutAUsableGoodCopyADamagedFileGivesAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoilGoodCopy;
    };
    // The foreign copy is an intact database with another application_id, so it must be turned
    // down for whose it is and not for damage.
    const Case cases[] = {
        {"no good copy", [](const fs::path& f) { fs::remove(f); }},
        {"good copy damaged too", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"good copy emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"good copy foreign", [](const fs::path& f) { RawQuery(f, "PRAGMA application_id = 7"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        {
            auto store = OpenClean();
            store->SetInt("coins", 250);
            store->Sync();
        }
        c.spoilGoodCopy(GoodCopy());
        // Twice in a row, so that two damaged files meet under one time stamp.
        for (size_t attempt = 1; attempt <= 2; ++attempt) {
            WriteBytes(File(), "garbage " + std::to_string(attempt));
            std::string message;
            auto store = SettingsStore::Open(folder, &message);
            ASSERT_FALSE(store->InMemory());
            EXPECT_FALSE(store->HasKey("coins"));
            EXPECT_NE(message.find("fresh progress"), std::string::npos) << message;
            EXPECT_EQ(message.find("has been restored"), std::string::npos) << message;
            EXPECT_FALSE(Log::Contains("from the last good copy")) << "the log claims a restore";
            EXPECT_EQ(DamagedFiles().size(), attempt) << "a damaged file was overwritten";
            // The unusable copy is kept too, out of the way of the fresh store's safe points.
            size_t keptCopies = 0;
            // The count stays 1 on the second attempt, since the first has already moved the
            // unusable copy aside; with no copy to begin with it is 0.
            for (const auto& entry : fs::directory_iterator(folder))
                keptCopies += entry.path().filename().string().starts_with("progress.good.db.damaged-");
            EXPECT_EQ(keptCopies, c.name == std::string("no good copy") ? 0u : 1u);
            Log::Clear();
        }
    }
}

TEST_F(SettingsStoreTest, UnusableFolderIsNamedAndTheGameRunsInMemory) {
    fs::create_directories(folder);
    const fs::path blocker = folder / "a file";
    WriteBytes(blocker, "x");
    // The first target is a plain file where a folder is needed; the second cannot be created
    // because its parent is that file.
    for (const fs::path& target : {blocker, blocker / "saves"}) {
        SCOPED_TRACE(target.string());
        std::string message;
        auto store = SettingsStore::Open(target, &message);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->InMemory());
        EXPECT_NE(message.find(target.string()), std::string::npos) << message;
        EXPECT_TRUE(Log::Contains(target.string()));
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
    }
}

TEST_F(SettingsStoreTest, FileFromANewerGameIsLeftUntouched) {
    {
        auto store = OpenClean();
        store->SetInt("coins", 9);
        store->Sync();
    }
    // user_version is SQLite's slot for an application's own schema number; 99 makes the file look
    // newer than this code knows.
    ASSERT_EQ(RawQuery(File(), "PRAGMA user_version = 99"), "no row");
    const std::string bytes = ReadBytes(File());
    const std::string goodBytes = ReadBytes(GoodCopy());
    std::string message;
    {
        auto store = SettingsStore::Open(folder, &message);
        EXPECT_TRUE(store->InMemory());
        store->SetInt("coins", 1);
        store->Sync();
    }
    EXPECT_NE(message.find("newer version"), std::string::npos) << message;
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(ReadBytes(File()) == bytes) << "the newer file was changed";
    // Even reading a database in WAL mode can create these side files, so their absence is part of
    // leaving the folder as it was.
    EXPECT_FALSE(fs::exists(File().string() + "-wal"));
    EXPECT_FALSE(fs::exists(File().string() + "-shm"));
    EXPECT_TRUE(ReadBytes(GoodCopy()) == goodBytes);
}

// [SECTION] Prefs and the data folder

TEST_F(SettingsStoreTest, PrefsUseTheInstalledStoreOrAPrivateOneInMemory) {
    Prefs::SetInt("coins", 5);
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    EXPECT_TRUE(Prefs::Store().InMemory());

    Prefs::Install(OpenClean());
    EXPECT_FALSE(Prefs::HasKey("coins"));
    Prefs::SetString("name", "Rex");
    // Reset lets go of the installed store; reads then find nothing, while the file keeps Rex for
    // the next opening.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
    EXPECT_EQ(OpenClean()->GetString("name"), "Rex");

    auto borrowed = SettingsStore::OpenInMemory();
    // Use takes a raw pointer and borrowed stays the owner, so the store has to live for as long
    // as Prefs works with it.
    Prefs::Use(borrowed.get());
    Prefs::SetInt("gems", 2);
    Prefs::DeleteKey("missing");
    EXPECT_EQ(borrowed->GetInt("gems"), 2);
}

TEST(DataFolderTest, ResolvesInOrderOfPrecedence) {
    struct Case {
        const char* name;
        std::optional<std::string> cli;
        const char* titanDataDir;  // null: unset
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // The command line and TITAN_DATA_DIR name the folder itself, while XDG_DATA_HOME and HOME are
    // bases: /xdg becomes /xdg/titan-streets, and /home/u becomes
    // /home/u/.local/share/titan-streets. Empty values and a relative XDG path are passed over.
    const Case cases[] = {
        {"command line first", "/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"then the variable", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"empty command line ignored", "", "/env", "/xdg", "/home/u", "/env"},
        {"then XDG", std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/titan-streets"},
        {"empty variable ignored", std::nullopt, "", "/xdg", "/home/u", "/xdg/titan-streets"},
        {"relative XDG ignored", std::nullopt, nullptr, "xdg", "/home/u",
         "/home/u/.local/share/titan-streets"},
        {"then home", std::nullopt, nullptr, nullptr, "/home/u", "/home/u/.local/share/titan-streets"},
        {"tilde on the command line", "~/saves", nullptr, nullptr, "/home/u", "/home/u/saves"},
    };
    const char* names[] = {"TITAN_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // The variables belong to the whole process, so their old values are saved and put back at the
    // end; an empty optional means the variable was unset.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* values[] = {c.titanDataDir, c.xdgDataHome, c.home};
        // A null entry removes the variable and an empty string sets it to nothing, which are
        // separate cases in the table.
        for (int i = 0; i < 3; ++i)
            values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
        EXPECT_EQ(DataFolder::Resolve(c.cli), c.expected);
    }
    for (int i = 0; i < 3; ++i)
        saved[i] ? ::setenv(names[i], saved[i]->c_str(), 1) : ::unsetenv(names[i]);
}

}  // namespace
}  // namespace titan
