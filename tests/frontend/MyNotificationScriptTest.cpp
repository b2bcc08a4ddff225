/*
 * Checks which local notifications are pending after the player leaves the game, returns, or
 * starts it again. Leaving and returning are imitated by pausing and resuming the engine, and the
 * results are read from the notification service's list of scheduled entries. That list and Prefs
 * exist apart from the engine, so they carry over when a test replaces it, and the fixture has to
 * clear them itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalNotifications.h"
#include "frontend/MyNotificationScript.h"
#include "frontend/ProgressStore.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class MyNotificationScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        // The stores are cleared before the engine and the script exist, so the script cannot pick
        // up a first-time flag or reminders from another test.
        Prefs::Reset();
        ContentRegistry::RegisterAll();
        LocalNotifications::Reset();
        Clock::Reset();
        EngineFixture::SetUp();
        script = Create("Reminders")->AddComponent<MyNotificationScript>();
        script->repeatNotificationTxt = "Come back, pilot";
        // Lets the script finish starting before a test leaves the game; a launch also clears
        // pending reminders, which must not happen later.
        Frames(2);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        LocalNotifications::Reset();
        Prefs::Reset();
    }
    void Leave() { engine->SetApplicationPaused(true); }
    void Return() { engine->SetApplicationPaused(false); }

    MyNotificationScript* script = nullptr;
};

TEST_F(MyNotificationScriptTest, LeavingSchedulesTheDailyReminderAndReturningCancelsIt) {
    // Read right before leaving, with no frame in between, because the fire time is compared for
    // exact equality.
    const uint64_t now = Clock::NowTicks();
    Leave();
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    const ScheduledNotification& n = scheduled[0];
    EXPECT_EQ(n.title, "Titan Streets");
    EXPECT_EQ(n.text, "Come back, pilot");
    // The first reminder is due after three hours, or 10,800 s; the repeat is a day and a minute,
    // 86,460 s.
    EXPECT_EQ(n.fireTime, now + 3ull * 3600ull * Clock::kTicksPerSecond);
    EXPECT_EQ(n.repeatInterval, (24ull * 3600ull + 60ull) * Clock::kTicksPerSecond);
    EXPECT_EQ(n.largeIcon, "icon_0");
    EXPECT_EQ(n.channel, "channel_id");

    const auto channels = LocalNotifications::Channels();
    const auto it =
        std::find_if(channels.begin(), channels.end(), [](auto& c) { return c.id == "channel_id"; });
    // Has to be an assertion that stops the test, since the iterator is dereferenced below.
    ASSERT_NE(it, channels.end());
    EXPECT_EQ(it->name, "Default Channel");
    EXPECT_EQ(it->importance, 4);
    EXPECT_EQ(it->description, "Generic notifications");

    Return();
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 0u);
    Leave();
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 1u);  // each absence gets a fresh one
}

// A run that ends while the game is in the background leaves its reminders scheduled; the next
// launch is the player's return, so it clears them instead of adding another daily one.
TEST_F(MyNotificationScriptTest, ALaunchClearsWhatTheLastRunLeftScheduled) {
    Leave();
    ASSERT_EQ(LocalNotifications::ScheduledCount(), 1u);
    engine.reset();  // the game ends without coming back to the front
    // The static instance is not tied to the engine's lifetime, so it is cleared by hand, as it
    // would be in a new process.
    MyNotificationScript::instance = nullptr;
    engine = std::make_unique<Engine>();
    script = Create("Reminders")->AddComponent<MyNotificationScript>();
    Frames(1);
    // One frame of the new run is enough to remove the old reminder, with no pause or resume
    // involved.
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 0u);
    Leave();
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 1u);
}

TEST_F(MyNotificationScriptTest, InTestingTheDailyReminderComesAfterTenSeconds) {
    script->inTesting = true;
    const uint64_t now = Clock::NowTicks();
    Leave();
    ASSERT_EQ(LocalNotifications::ScheduledCount(), 1u);
    // Only the first delay is checked: 10 s here in place of the usual three hours.
    EXPECT_EQ(LocalNotifications::Scheduled()[0].fireTime, now + 10ull * Clock::kTicksPerSecond);
}

TEST_F(MyNotificationScriptTest, CustomListIsScheduledOnTheFirstAbsenceOnly) {
    script->triggerCustomNotification = true;
    // The emoji is appended to the text exactly as written, so the space after "you " is kept and
    // "Gift" gets none. The value 40 has no emoji, and its text must come through unchanged.
    script->notification = {{Simlies::Robot, 24.0, "Your robot misses you "},
                            {Simlies::GiftBox, 48.0, "Gift"},
                            {static_cast<Simlies>(40), 1.5, "No emoji"}};
    const uint64_t now = Clock::NowTicks();
    Leave();
    auto scheduled = LocalNotifications::Scheduled();
    // Three custom entries plus the daily one, which is scheduled alongside them.
    ASSERT_EQ(scheduled.size(), 4u);
    std::vector<std::string> texts;
    for (const auto& n : scheduled) {
        texts.push_back(n.text);
        if (n.text != "Come back, pilot") {
            // Custom reminders fire once; a repeat interval of 0 marks that, in contrast to the
            // daily one.
            EXPECT_EQ(n.repeatInterval, 0u) << n.text;
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Your robot misses you 🤖"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Gift🎁"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No emoji"), texts.end());
    // The list is ordered by fire time, so the 1.5 hour entry (5,400 s) comes ahead of the daily
    // one at three hours, although it was added last.
    EXPECT_EQ(scheduled.front().fireTime, now + Clock::SecondsToTicks(1.5 * 3600.0));  // by fire time
    EXPECT_EQ(Prefs::GetInt(ProgressStore::kIsFirstTime), 1);

    Return();
    Leave();
    // The flag stored by the first absence holds the custom list back, so only the daily reminder
    // is scheduled again.
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 1u);
}

TEST_F(MyNotificationScriptTest, WithoutCustomRemindersTheFlagStaysUnset) {
    // The list is filled but triggerCustomNotification is not switched on, so its entry is ignored
    // and the first-absence flag is not used up.
    script->notification = {{Simlies::Car, 2.0, "Drive"}};
    Leave();
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 1u);
    EXPECT_FALSE(Prefs::HasKey(ProgressStore::kIsFirstTime));
}

TEST_F(MyNotificationScriptTest, ReminderObjectSurvivesSceneLoadsSoLeavingAnyScreenCounts) {
    SceneManager::LoadScene("ProfileEditScene");
    Frames(2);
    SceneManager::LoadScene("Gun Selection");
    Frames(2);
    // The same object must still be the instance after two scene changes; if it had been destroyed
    // with its scene, the pause below would reach no script.
    ASSERT_EQ(MyNotificationScript::instance.get(), script);
    Leave();
    EXPECT_EQ(LocalNotifications::ScheduledCount(), 1u);
}

}  // namespace
}  // namespace titan::test
