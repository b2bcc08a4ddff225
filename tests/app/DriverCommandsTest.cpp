/*
 * Runs driver scripts inside the test process, on the fixture's engine, and checks the return
 * code, the printed text, the exact error lines and the state left behind. SetUp puts one
 * DriverProbe in the scene, and scripts reach its members by class and member name. Play parses
 * the text under the name t.drive, which is why errors begin with it, and runs it on a Driver of
 * its own. Engine, probe and Prefs last for the whole test, so one Play sees what an earlier one
 * changed.
 */
#include "app/DriverCommands.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/Driver.h"
#include "app/DriverProbe.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

namespace fs = std::filesystem;

// Plays script text against the fixture's engine, keeping what it printed.
class DriverCommandsTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base class is set up first and torn down last, so the probe is made while the
        // fixture's engine is there.
        EngineFixture::SetUp();
        Prefs::Reset();
        probe = Create("Probe")->AddComponent<DriverProbe>();
    }
    void TearDown() override {
        Prefs::Reset();
        EngineFixture::TearDown();
    }

    // Returns the driver's result: 0 when the script passes, 1 at a failing line. Both streams are
    // emptied first, so afterwards they hold the output of this script alone. A new Driver per
    // call also means a new script start, which the log tests count on.
    int Play(const std::string& text) {
        out.str("");
        err.str("");
        DriverHost host;
        host.out = &out;
        host.err = &err;
        Driver driver(std::move(host), *engine);
        return driver.Run(DriverScript::Parse(text, "t.drive"));
    }

    DriverProbe* probe = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DriverCommandsTest, StopsAtTheFirstFailureWithItsLineNumber) {
    EXPECT_EQ(
        Play(
            "# counts\nexpect DriverProbe.count 0\n\nexpect DriverProbe.label nope\ncall DriverProbe.Bump\n"),
        1);
    EXPECT_EQ(err.str(), "t.drive:4: expect DriverProbe.label: got \"probe\", expected \"nope\"\n");
    EXPECT_EQ(probe->count, 0);  // the line after the failure never ran
}

TEST_F(DriverCommandsTest, MalformedLinesFail) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Several rows sit just past a limit: 2147483648 is one more than the largest int, and 1e39 is
    // beyond the largest float, about 3.4e38. 1e3 has a whole value, yet an int argument refuses
    // that notation.
    const Case cases[] = {
        {"jump 3", "t.drive:1: unknown command 'jump'\n"},
        {"wait", "t.drive:1: wait: wrong number of arguments (0); usage: wait SECONDS\n"},
        {"expect A.b 1 2 3",
         "t.drive:1: expect: wrong number of arguments (4); usage: expect TARGET VALUE [TOLERANCE]\n"},
        {"wait -1", "t.drive:1: wait -1: needs a number of seconds from 0\n"},
        {"frames 1.5", "t.drive:1: frames 1.5: needs a whole number of frames from 0\n"},
        {"say \"open", "t.drive:1: unterminated quote\n"},
        {"expect DriverProbe.speed 1 fast",
         "t.drive:1: expect DriverProbe.speed: the tolerance is a number from 0\n"},
        {"set DriverProbe.count many", "t.drive:1: set DriverProbe.count: \"many\" is not a whole number\n"},
        {"set DriverProbe.count 2147483648",
         "t.drive:1: set DriverProbe.count: \"2147483648\" is out of range for an int (-2147483648 to "
         "2147483647)\n"},
        {"set DriverProbe.speed 1e39",
         "t.drive:1: set DriverProbe.speed: \"1e39\" is out of range for a float\n"},
        {"call DriverProbe.Add 1e3", "t.drive:1: call DriverProbe.Add: \"1e3\" is not a whole number\n"},
        {"set DriverProbe.doubled 3", "t.drive:1: set DriverProbe.doubled: is read-only\n"},
        {"call DriverProbe.Bump 3", "t.drive:1: call DriverProbe.Bump: the operation takes no argument\n"},
        {"expect-active DriverProbe maybe", "t.drive:1: expect-active DriverProbe: expects true or false\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), 1) << c.script;
        // Comparing the whole stream also proves that one failure prints one line and nothing
        // more.
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
}

TEST_F(DriverCommandsTest, SetCallAndExpectThroughReflection) {
    // The count goes 2, then 3 by Bump, then 7 by Add 4. The speed passes because 2.25 is 0.05
    // from 2.3, inside the tolerance of 0.1. An offset may be written with brackets and commas,
    // but it compares with and prints as plain numbers. The target reference was never set, and
    // expect-active takes that as false.
    const char* script = R"drive(
set DriverProbe.count 2
call DriverProbe.Bump
call DriverProbe.Add 4
expect DriverProbe.count 7
set DriverProbe.speed 2.25
expect DriverProbe.speed 2.3 0.1
set DriverProbe.offset "(0, 1, 0)"
expect DriverProbe.offset "0 1 0"
call DriverProbe.Rename "two words"
expect DriverProbe.label "two words"
expect-text DriverProbe.label "two words"
set DriverProbe.flag true
expect DriverProbe.flag true
expect-active DriverProbe true
expect-active DriverProbe.target false
print DriverProbe.offset
)drive";
    ASSERT_EQ(Play(script), 0) << err.str();
    // Only print writes to the output; lines that pass stay silent.
    EXPECT_EQ(out.str(), "DriverProbe.offset = 0 1 0\n");
}

TEST_F(DriverCommandsTest, ExpectCountCountsLiveActiveEnabledComponents) {
    // Of the four probes, the one from SetUp and Second count. Third sits on an inactive object
    // and Fourth is disabled itself, so the answer is 2.
    Create("Second")->AddComponent<DriverProbe>();
    Create("Third")->AddComponent<DriverProbe>()->gameObject()->SetActive(false);
    Create("Fourth")->AddComponent<DriverProbe>()->SetEnabled(false);
    EXPECT_EQ(Play("expect-count DriverProbe 2\nexpect-count DriverProbe 3"), 1);
    EXPECT_EQ(err.str(), "t.drive:2: expect-count DriverProbe: got 2, expected 3\n");
    // An unknown class is an error even when 0 is expected; otherwise a misspelt name would pass
    // unnoticed.
    EXPECT_EQ(Play("expect-count Nobody 0"), 1);
    EXPECT_EQ(err.str(), "t.drive:1: expect-count Nobody: unknown class 'Nobody'\n");
}

TEST_F(DriverCommandsTest, WaitAndFramesStepGameTime) {
    int64_t start = Time::frameCount();
    ASSERT_EQ(Play("frames 3\nwait 0.5\nwait 0"), 0) << err.str();
    // The 3 frames, plus 0.5 s at 60 frames a second, which is 30, plus none for the zero wait
    // make 33.
    EXPECT_EQ(Time::frameCount() - start, 33);
    EXPECT_EQ(DriverCommands::FramesFor(1.0f), 60);
    // 0.01 s is 0.6 of a frame and comes out as 1, so a short wait still moves the game on.
    EXPECT_EQ(DriverCommands::FramesFor(0.01f), 1);
}

// Bumps its probe's count every frame, so `until` has something to wait for.
class Ticker : public Component {
    TITAN_COMPONENT(Ticker, Component)
public:
    void Update() override {
        // The lookup covers the ticker's own object, so the ticker has to be added to the object
        // that holds the probe.
        if (auto* p = GetComponent<DriverProbe>()) ++p->count;
    }
};
TITAN_DEFINE_COMPONENT(Ticker)

TEST_F(DriverCommandsTest, UntilRunsFramesUntilTheValueHoldsOrTimesOut) {
    probe->gameObject()->AddComponent<Ticker>();
    int64_t start = Time::frameCount();
    ASSERT_EQ(Play("until DriverProbe.count 10"), 0) << err.str();
    int64_t used = Time::frameCount() - start;
    // The count climbs by one a frame from 0, so 10 frames are the least that can do; the upper
    // bound leaves two frames of slack.
    EXPECT_GE(used, 10);
    EXPECT_LE(used, 12);

    start = Time::frameCount();
    // The count is already above -1 and only rises, so this can end only by the timeout: 0.5 s, or
    // 30 frames.
    EXPECT_EQ(Play("until DriverProbe.count -1 0.5"), 1);
    EXPECT_EQ(Time::frameCount() - start, 30);
    EXPECT_NE(err.str().find("until DriverProbe.count: timed out after 0.5 s: got \""), std::string::npos)
        << err.str();

    // A target that does not exist yet is waited for, and its last error reported.
    EXPECT_EQ(Play("until Ticker.partner.count 1 0.1"), 1);
    // The Ticker added above is in the scene, so the lookup gets past the class and fails at the
    // member.
    EXPECT_NE(err.str().find("Ticker has no member 'partner'"), std::string::npos) << err.str();
}

TEST_F(DriverCommandsTest, StoreCommandsTellTypesAndMissingKeysApart) {
    // The two extremes of int must come back unchanged. 16777217 is 2^24 + 1, the first whole
    // number a float can't hold, so a value passed through a float on the way would return as
    // 16777216 and fail.
    ASSERT_EQ(Play(R"(
expect-store-missing coins
store-int coins 5
expect-store-int coins 5
store-string name "Ann Lee"
expect-store-string name "Ann Lee"
store-delete coins
expect-store-missing coins
store-int coins 2147483647
expect-store-int coins 2147483647
store-int coins -2147483648
expect-store-int coins -2147483648
set DriverProbe.count 16777217
expect DriverProbe.count 16777217
)"),
              0)
        << err.str();
    struct Case {
        const char* script;
        const char* message;
    };
    // The rows go on with the same store: name still holds text from the script above, while gone
    // was never written. In the last row 2147483646 and 2147483647 would be equal once rounded to
    // float, so the mismatch shows that ints are compared exactly.
    const Case cases[] = {
        {"expect-store-int name 0", "t.drive:1: expect-store-int name: the key holds text, not a number\n"},
        {"store-int n 0\nexpect-store-string n 0",
         "t.drive:2: expect-store-string n: the key holds a number, not text\n"},
        {"expect-store-int gone 0", "t.drive:1: expect-store-int gone: the key is missing\n"},
        {"expect-store-missing name", "t.drive:1: expect-store-missing name: the key is present\n"},
        {"store-int n 1.5", "t.drive:1: store-int n: \"1.5\" is not a whole number\n"},
        {"store-int n 3\nexpect-store-int n 4", "t.drive:2: expect-store-int n: got 3, expected 4\n"},
        {"store-int n 99999999999999999999",
         "t.drive:1: store-int n: \"99999999999999999999\" is out of range for an int (-2147483648 to "
         "2147483647)\n"},
        {"store-int n 2147483646\nexpect-store-int n 2147483647",
         "t.drive:2: expect-store-int n: got 2147483646, expected 2147483647\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
}

// A real SQLite failure: a trigger on the store's own file aborts every write to kv.
TEST_F(DriverCommandsTest, StoreWritesThatDoNotLandFailTheLine) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("titan-driver-store-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The store is put on a real folder here because the test has to open the same file through a
    // second connection.
    Prefs::Install(SettingsStore::Open(folder));
    // Both keys are written while writes still work, so the rows below meet existing keys as well
    // as a new one, fresh.
    ASSERT_EQ(Play("store-int coins 5\nstore-string name Ann"), 0) << err.str();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
    // Triggers are part of the database file rather than of this connection, so they also stop the
    // store's own writes and stay after the close below. With insert, update and delete all
    // covered, it doesn't matter which statement the store uses for a write. Reads are not
    // affected.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TRIGGER refuse_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'x'); END;"
                     "CREATE TRIGGER refuse_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'x'); END;"
                     "CREATE TRIGGER refuse_delete BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'x'); END;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"store-int coins 7", "t.drive:1: store-int coins: the store did not take the write (see the log)\n"},
        {"store-int fresh 7", "t.drive:1: store-int fresh: the store did not take the write (see the log)\n"},
        {"store-string name Bo",
         "t.drive:1: store-string name: the store did not take the write (see the log)\n"},
        {"store-delete coins",
         "t.drive:1: store-delete coins: the store did not take the write (see the log)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
    // A refused write must leave the old value visible: 5 and Ann, not 7 and Bo.
    EXPECT_EQ(Play("expect-store-int coins 5\nexpect-store-string name Ann"), 0) << err.str();
    // Prefs is reset before the folder goes, because the installed store works on a file inside
    // it.
    Prefs::Reset();
    fs::remove_all(folder);
}

TEST_F(DriverCommandsTest, ExpectLogSeesOnlyLinesSinceTheScriptBegan) {
    Log::Info("before the script");
    EXPECT_EQ(Play("expect-log \"before the script\""), 1);
    // The match is on part of a line: "down" is found in "boss down", while "boss up" is in no
    // line.
    EXPECT_EQ(Play("call DriverProbe.Shout \"boss down\"\nexpect-log down\nexpect-log \"boss up\""), 1);
    EXPECT_EQ(err.str(), "t.drive:3: expect-log boss up: no log line since the script began contains it\n");
    err.str("");
    // The first check passes because that line was logged before this script began; the third line
    // fails on the script's own shout.
    EXPECT_EQ(
        Play("expect-no-log \"before the script\"\ncall DriverProbe.Shout \"boss down\"\nexpect-no-log down"),
        1);
    EXPECT_NE(err.str().find("t.drive:3: expect-no-log down: a log line since the script began contains it"),
              std::string::npos)
        << err.str();

    // A full log drops its oldest lines: the script's own lines still count, older ones still not.
    Log::SetEcho(false);
    // Once the log is full, a new line pushes out an old one and the length stands still, so a
    // start remembered as a plain index would point at the wrong line.
    for (size_t i = 0; i < Log::kMaxLines; ++i)
        Log::Info("filler");
    Log::SetEcho(true);
    EXPECT_EQ(Play("call DriverProbe.Shout \"boss down\"\nexpect-log down"), 0) << err.str();
    // The log is full of filler, but it was all written before this script began.
    EXPECT_EQ(Play("expect-log filler"), 1);
}

TEST_F(DriverCommandsTest, RestartNeedsAnOwnedEngineAndScreenshotAWindow) {
    // Play passes the driver an engine that belongs to the fixture and a host with only its two
    // streams set, so there is nothing it may rebuild and no window to capture.
    EXPECT_EQ(Play("restart"), 1);
    EXPECT_EQ(err.str(), "t.drive:1: restart: restart needs the driver to own the engine\n");
    EXPECT_EQ(Play("screenshot shot.png"), 1);
    EXPECT_EQ(err.str(), "t.drive:1: screenshot shot.png: screenshot needs a window\n");
}

TEST_F(DriverCommandsTest, HelpListsEveryCommandAndHowTargetsAreWritten) {
    ASSERT_EQ(Play("help"), 0) << err.str();
    const std::string help = out.str();
    EXPECT_EQ(help, DriverCommands::Help());
    // The search text includes the line break, the indent and the two spaces after the usage, so
    // it matches a whole entry and not the start of a longer one.
    for (const char* usage :
         {"expect-text TARGET TEXT", "expect-ad-count KIND PLACEMENT N", "expect-no-ad [KIND]",
          "expect-played-count CLIP-NAME N", "expect-quit [true|false]", "expect-opened URL",
          "watch-event CLASS.EVENT", "expect-event-count N [CLASS.EVENT]",
          "expect-notification INDEX FIELD VALUE", "until-scene NAME [TIMEOUT]"})
        EXPECT_NE(help.find(std::string("\n  ") + usage + "  "), std::string::npos) << usage;
    for (const char* note : {"Start and the first Update come with the next frame",
                             "UIManager.gameLoseScreen/Title.Text.text", ".param.NAME", "Time.timeScale"})
        EXPECT_NE(help.find(note), std::string::npos) << note;
}

}  // namespace
}  // namespace titan::test
