/*
 * Runs driver scripts that touch engine-wide services: input, the clock, adverts, analytics,
 * reminders and sound. Each test plays a short script through a new Driver, then compares the exit
 * code, the exact error text and the state of the service itself. The services are reached through
 * static calls and outlive a single script, so the fixture and the tests reset them around each
 * use.
 */
#include "app/DriverServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Driver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalNotifications.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class DriverServicesTest : public EngineFixture {
protected:
    // The base class goes first because the engine it sets up is needed by AddSystem. The resets
    // clear what an earlier test may have left in the static services.
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        engine->AddSystem(input);
        Clock::Reset();
        Advertising::Reset();
        Advertising::ClearRequests();
    }
    void TearDown() override {
        Input::Reset();
        Advertising::Reset();
        EngineFixture::TearDown();
    }

    // Returns the script's exit code, 0 when it ran through and 1 when a command failed. The error
    // stream is emptied first, so a test can compare it with the message of this script alone.
    // Every call builds its own Driver, so nothing a Driver remembers passes from one call to the
    // next.
    int Play(const std::string& text) {
        err.str("");
        DriverHost host;
        host.out = &out;
        host.err = &err;
        Driver driver(std::move(host), *engine);
        return driver.Run(DriverScript::Parse(text, "s.drive"));
    }

    InputSystem input;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DriverServicesTest, InputCommandsHoldButtonsAxesAndKeys) {
    // Presses are taken in at the start of the next frame, as a device's would be.
    ASSERT_EQ(Play("button Fire 1\naxis Horizontal -0.5\nkey Space 1\nframes 1"), 0) << err.str();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(Input::GetKey("Space"));
    // The button was still held from the previous script, which shows that input outlives the
    // Driver that set it. It needs an explicit 0 and a frame to let go.
    ASSERT_EQ(Play("button Fire 0\nframes 1"), 0) << err.str();
    EXPECT_FALSE(Input::GetButton("Fire"));

    EXPECT_EQ(Play("button Fire yes"), 1);
    EXPECT_EQ(err.str(), "s.drive:1: button Fire: expects 0 or 1\n");
    EXPECT_EQ(Play("axis Horizontal left"), 1);
    EXPECT_EQ(err.str(), "s.drive:1: axis Horizontal: expects a number\n");
}

TEST_F(DriverServicesTest, ClockAdvanceMovesTheClockBothWays) {
    uint64_t before = Clock::NowTicks();
    ASSERT_EQ(Play("clock-advance 86400"), 0) << err.str();
    uint64_t after = Clock::NowTicks();
    // The clock also runs on by itself between the two readings, hence a tolerance of one second
    // instead of an exact match.
    EXPECT_NEAR(Clock::TicksToSeconds(after - before), 86400.0, 1.0);
    ASSERT_EQ(Play("clock-advance -86400"), 0) << err.str();
    EXPECT_NEAR(Clock::TicksToSeconds(Clock::NowTicks() - before), 0.0, 1.0);
}

TEST_F(DriverServicesTest, AdvertsAreMatchedByKindAndPlacementSinceTheScriptBegan) {
    Advertising::ShowInterstitial(1);  // before the script: does not count
    ASSERT_EQ(Play("ads-available false"), 0) << err.str();
    EXPECT_FALSE(Advertising::available());

    // This Driver is kept instead of using Play, so that Execute can go on later with the record
    // begun by its Run.
    DriverHost host;
    host.err = &err;
    Driver driver(std::move(host), *engine);
    // Placement 1 was requested before Run, so the script fails on its second line even though the
    // request is still in the list.
    EXPECT_EQ(driver.Run(DriverScript::Parse("ads-available true\nexpect-ad interstitial 1", "s.drive")), 1);
    EXPECT_EQ(err.str(),
              "s.drive:2: expect-ad interstitial: no interstitial advert for placement 1 was requested "
              "since the script began\n");
    Advertising::ShowRewardedVideo(3);
    // Execute takes one line as a number and its arguments, and returns no value on success or an
    // error otherwise.
    EXPECT_EQ(driver.Execute({1, {"expect-ad", "rewarded", "3"}}), std::nullopt);
    EXPECT_EQ(Play("expect-ad rewarded 3"), 1);  // a new script starts a new record

    // Once the record is full and drops its oldest, a request since the script began still counts
    // and one from before it (still kept) still does not.
    while (Advertising::Requests().size() < Advertising::kMaxRequests)
        Advertising::ShowBanner(2);
    // The list is now full and the old rewarded request for placement 3 is still in it. Adding one
    // more drops the oldest and leaves the size unchanged, so a start remembered as a plain
    // position in the list would miss the new request.
    Driver full(DriverHost{}, *engine);
    ASSERT_EQ(full.Run(DriverScript::Parse("ads-available true", "s.drive")), 0);
    EXPECT_NE(full.Execute({1, {"expect-ad", "rewarded", "3"}}), std::nullopt);
    Advertising::ShowRewardedVideo(3);
    EXPECT_EQ(full.Execute({1, {"expect-ad", "rewarded", "3"}}), std::nullopt);
}

TEST_F(DriverServicesTest, BadKindsAndCountsAreRefused) {
    EXPECT_EQ(Play("expect-ad popup 1"), 1);
    EXPECT_EQ(err.str(), "s.drive:1: expect-ad popup: the kind is interstitial, banner or rewarded\n");
    // A negative count is refused as a bad argument instead of being compared with the number of
    // reminders.
    EXPECT_EQ(Play("expect-notifications -1"), 1);
    EXPECT_EQ(err.str(), "s.drive:1: expect-notifications -1: expects a whole number from 0\n");
}

TEST_F(DriverServicesTest, AnalyticsRemindersAndPlayedClipsAreRead) {
    Prefs::Reset();
    LocalNotifications::Reset();
    const auto folder = std::filesystem::temp_directory_path() / "titan-driver-analytics";
    // Events go to a folder of the test's own, which is deleted at the end.
    Analytics::SetFolder(folder);
    Analytics::ClearEvents();
    AudioSystem::ClearPlayLog();

    Analytics::ProgressionEvent("Complete", "Mode1:Level3");
    // Due an hour from now, so the reminder cannot come due while the test runs.
    LocalNotifications::SendNotification("Daily", "Come back",
                                         Clock::NowTicks() + Clock::SecondsToTicks(3600));
    AudioSystem::Play(AudioClip::Tone("coin", 880.0f, 0.1f), 1.0f, 1.0f, false, "Coins");
    EXPECT_EQ(
        Play("expect-analytics Level3\nexpect-notifications 1\nexpect-played coin\nexpect-analytics Level4"),
        1);
    EXPECT_EQ(err.str(), "s.drive:4: expect-analytics Level4: no analytics event contains it\n");
    EXPECT_EQ(Play("expect-notifications 2"), 1);
    EXPECT_EQ(err.str(), "s.drive:1: expect-notifications 2: got 1, expected 2\n");
    EXPECT_EQ(Play("expect-played explosion"), 1);
    EXPECT_EQ(err.str(), "s.drive:1: expect-played explosion: the clip was not played\n");

    LocalNotifications::Reset();
    Analytics::Reset();
    Prefs::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace titan::test
