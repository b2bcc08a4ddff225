/*
 * Runs the real binary as a child process and judges it by its exit code and its merged output.
 * The fixture gives a test its own temporary folder holding the script and a data folder, and Play
 * writes the script there, starts the binary on it and waits for it to end. Plays within one test
 * share the data folder, so what one run stores is there for the next; the damaged-store test
 * depends on that.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when the pipe can't be opened or the child doesn't exit normally, which no real
    // exit code (0 to 255) can be mistaken for.
    int code = -1;
    std::string output;
};

// Plays a script with the real game binary, headless, in a fresh data folder.
class DriverBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("TITAN_BINARY");
        // A missing binary is a broken test set-up, not a reason to pass quietly.
        if (!binary || !*binary || !fs::is_regular_file(binary))
            GTEST_FAIL() << "TITAN_BINARY must name the titan binary (ctest sets it); got '"
                         << (binary ? binary : "") << "'";
        binary_ = binary;
        dir_ =
            fs::temp_directory_path() /
            ("titan-drive-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run may have left a store behind, and its keys would leak into this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, and dir_ is still empty
        // when the binary check stopped it.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    RunResult Play(const std::string& text) {
        fs::path script = dir_ / "s.drive";
        // The temporary stream closes at the end of this statement, so the script is flushed to
        // disk before the binary reads it.
        std::ofstream(script) << text;
        std::string command = "'" + binary_ + "' --headless --seed 1 --data-dir '" +
                              (dir_ / "data").string() + "' --drive '" + script.string() + "' 2>&1";
        RunResult r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buf[512];
        // Output is drained until fread returns 0 before pclose, as a child blocked on a full pipe
        // would never end.
        while (size_t n = fread(buf, 1, sizeof buf, pipe))
            r.output.append(buf, n);
        int status = pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    std::string ScriptPath() const { return (dir_ / "s.drive").string(); }

    std::string binary_;
    fs::path dir_;
};

TEST_F(DriverBinaryTest, AFailingLineExitsOneWithItsNumber) {
    RunResult r = Play("store-int coins 2\n# comment\n\nexpect-store-int coins 3\nstore-int after 1\n");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(ScriptPath() + ":4: expect-store-int coins: got 2, expected 3"),
              std::string::npos)
        << r.output;
}

TEST_F(DriverBinaryTest, AMalformedScriptFailsAndAMissingOneToo) {
    RunResult r = Play("wait 1\nfly away\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find(":2: unknown command 'fly'"), std::string::npos) << r.output;

    // Play would write the script again, so the command for the missing file is built by hand.
    fs::remove(ScriptPath());
    std::string command = "'" + binary_ + "' --headless --data-dir '" + (dir_ / "data").string() +
                          "' --drive '" + ScriptPath() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        output.append(buf, n);
    int status = pclose(pipe);
    // A script that is not there is a usage error, as a folder or a device in its place is.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(output.find("titan: --drive: " + ScriptPath() + ": is missing"), std::string::npos) << output;
}

// A restart clears every class-wide event; the script's watch on one must survive it.
TEST_F(DriverBinaryTest, RestartKeepsTheStoreAndTheEventWatches) {
    // The two restarts show that a written key and then a deleted one both persist. The closing
    // count of 0 needs a live watch, since a dropped one gives an error instead of a number.
    RunResult r = Play(
        "watch-event Enemy_Controller.enemyDeath\n"
        "store-int coins 9\nwait 2\nrestart\nexpect-store-int coins 9\nstore-delete coins\nrestart\n"
        "expect-store-missing coins\nexpect-event-count 0\n");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(DriverBinaryTest, ADamagedStoreIsRestoredAndTheBannerSaysSoAtTheNextStart) {
    // First run: some coins, then a scene load, a safe point that writes the good copy.
    RunResult first = Play("store-int CashReward 1234\nuntil-scene ProfileEditScene 20\n");
    ASSERT_EQ(first.code, 0) << first.output;
    const fs::path store = dir_ / "data" / "progress.db";
    ASSERT_TRUE(fs::exists(dir_ / "data" / "progress.good.db"));
    {
        // Opening for both in and out doesn't truncate, so only the first 100 bytes change. The
        // block closes the file before the next run opens it.
        std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file);
        const std::string garbage(100, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    RunResult second = Play(
        "until-scene Boot 5\nframes 1\nexpect-active NoticeBanner.card true\n"
        "expect-text NoticeBanner.noticeText "
        "\"Your saved progress was damaged and has been restored from the last good copy.\"\n"
        "expect-store-int CashReward 1234\npress NoticeBanner.okButton\nframes 1\n"
        "expect-active NoticeBanner.card false\n");
    EXPECT_EQ(second.code, 0) << second.output;
    bool kept = false;
    // rfind with position 0 is a prefix test; whatever follows the prefix in the name is left
    // open.
    for (const auto& entry : fs::directory_iterator(dir_ / "data"))
        kept = kept || entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0;
    EXPECT_TRUE(kept);

    // The restored store is sound: the next start has nothing to say.
    RunResult third = Play(
        "until-scene Boot 5\nframes 1\nexpect NoticeBanner.showing false\n"
        "expect-store-int CashReward 1234\n");
    EXPECT_EQ(third.code, 0) << third.output;
}

}  // namespace
