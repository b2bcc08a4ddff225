/*
 * These tests schedule reminders through LocalNotifications, let them fall due and check what is
 * stored, logged or passed to notify-send. The schedule lives in Prefs, here backed by a settings
 * store in a temporary folder, so reopening that folder plays the part of a restart. Time is moved
 * with Clock::Advance, followed by some frames in which due reminders are noticed. A hook collects
 * process starts.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/core/SettingsStore.h"
#include "engine/services/ProcessLauncher.h"
#include "engine/services/StoreNotifications.h"

namespace titan {
namespace {

class NotificationsTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("titan-notify-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // This must follow the base set-up, which resets Prefs and would undo the installed store.
        Prefs::Install(SettingsStore::Open(folder));
        ProcessLauncher::SetHook([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        ProcessLauncher::SetHook({});
        Application::SetWindowSession(false);
        ServicesFixture::TearDown();
        // The folder goes last, after the base class has reset Prefs, so the store is not left
        // working on a deleted folder.
        std::filesystem::remove_all(folder);
    }
    // Gives an absolute time in ticks, counted from the clock at the moment of the call.
    static uint64_t In(double seconds) { return Clock::NowTicks() + Clock::SecondsToTicks(seconds); }

    std::filesystem::path folder;
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(NotificationsTest, ScheduleAndCancelSurviveReopeningTheStore) {
    LocalNotifications::RegisterChannel("daily", "Daily reward", 3, "Your reward is ready");
    const int a =
        LocalNotifications::SendNotification("Reward", "Come back!", In(3600), 0, "icon_0", "daily");
    // Sent second but due first, so the list below shows sorting by time and not by order of
    // sending.
    const int b = LocalNotifications::SendNotification("Mission", "Soon", In(60), 86400, "", "daily");
    EXPECT_NE(a, b);

    Prefs::Install(SettingsStore::Open(folder));  // as the next run of the game would
    LocalNotifications::Reset();
    ASSERT_EQ(LocalNotifications::ScheduledCount(), 2u);
    const auto list = LocalNotifications::Scheduled();
    EXPECT_EQ(list[0].title, "Mission");  // soonest first
    // The interval is passed in seconds and kept in ticks.
    EXPECT_EQ(list[0].repeatInterval, 86400 * Clock::kTicksPerSecond);
    EXPECT_EQ(list[1].largeIcon, "icon_0");
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].description, "Your reward is ready");
    // Ids must stay unique across a restart: a counter that began again could repeat an id still
    // in the stored schedule, and cancelling by id would become unclear.
    const int c = LocalNotifications::SendNotification("Third", "x", In(10));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);

    LocalNotifications::CancelAllNotifications();
    // Opening the store again shows that the cancelling was saved too, not only done in memory.
    Prefs::Install(SettingsStore::Open(folder));
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 0u);

    char buffer[256] = {};
    // One byte less than the zeroed buffer is offered, so the text always ends in a zero. fclose
    // flushes it before the comparison.
    std::FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
    LocalNotifications::PrintSchedule(out);
    std::fclose(out);
    EXPECT_STREQ(buffer, "No reminders are scheduled.\n");
}

TEST_F(NotificationsTest, DueRemindersFireOnceRepeatersReschedule) {
    LocalNotifications::SendNotification("Once", "-rf / is text", In(30));
    LocalNotifications::SendNotification("Daily", "again", In(30), 86400);
    Seconds(2.0f);
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 2u);
    // The clock is now about 62 seconds past the start, beyond the 30 both reminders wait for. The
    // frames that follow let them fire.
    Clock::Advance(60);
    Seconds(1.5f);
    ASSERT_EQ(LocalNotifications::ScheduledCount(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].title, "Daily");
    // The repeater moves on by its 86400 seconds, far beyond the present 63.5 or so; left at its
    // old time it would be due again at once.
    EXPECT_GT(LocalNotifications::Scheduled()[0].fireTime, Clock::NowTicks());
    EXPECT_TRUE(spawned.empty());  // headless: nothing is spawned
    EXPECT_TRUE(Log::Contains("Notification: Once"));
}

TEST_F(NotificationsTest, WindowSessionShowsThroughNotifySendAsArguments) {
    // A stand-in notify-send on PATH: it must exist to be used, and the hook receives the call.
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "notify-send") << "#!/bin/sh\n";
    // Searching PATH for a program needs the execute right, which a newly written file does not
    // have.
    std::filesystem::permissions(bin / "notify-send", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front, so this script is found before an installed notify-send.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    Application::SetWindowSession(true);
    LocalNotifications::SendNotification("-title", "a; rm -rf ~", In(1));
    Clock::Advance(5);
    Seconds(1.5f);
    ASSERT_EQ(spawned.size(), 1u);
    const auto& argv = spawned[0];
    EXPECT_EQ(argv[0], "notify-send");
    // "--" ends the options, so the title "-title" is read as text. Counting from the end leaves
    // room for options before it.
    EXPECT_EQ(argv[argv.size() - 3], "--");
    EXPECT_EQ(argv[argv.size() - 2], "-title");
    EXPECT_EQ(argv.back(), "a; rm -rf ~");
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(NotificationsTest, ADamagedStoredScheduleReadsAsEmpty) {
    Prefs::SetString(StoreNotifications::kScheduleKey, "{not json");
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 0u);
    // The bare 7 is dropped, while the first object is kept although its id and title have the
    // wrong types. That leaves two entries, with "ok" second.
    Prefs::SetString(StoreNotifications::kScheduleKey, R"([{"id":"x","title":5}, 7, {"id":3,"title":"ok"}])");
    ASSERT_EQ(LocalNotifications::ScheduledCount(), 2u);
    EXPECT_EQ(LocalNotifications::Scheduled()[1].title, "ok");
    // A partly damaged schedule can still be added to: 2 + 1 = 3.
    LocalNotifications::SendNotification("new", "", In(10));
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 3u);
}

}  // namespace
}  // namespace titan
