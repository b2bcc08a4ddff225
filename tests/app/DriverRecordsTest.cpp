/*
 * Checks the driver commands that read what the services recorded: adverts, sounds, opened
 * addresses, the wish to quit, reminders and class-wide events. Start makes the driver and runs an
 * empty script, which fixes the moment the script began; Line and Check then feed it single
 * commands. The driver lives on between those commands, so a test can call a service or raise an
 * event in between and check the effect. Start has to come first, because Line uses the driver
 * without testing it for null.
 */
#include "app/DriverRecords.h"

#include <gtest/gtest.h>

#include <sstream>

#include "actors/Enemy_Controller.h"
#include "app/Driver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassEvents.h"
#include "engine/core/Prefs.h"
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalNotifications.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// Scripts know these two as DriverProbe.hit and DriverProbe.miss. The names come only from the
// Register calls in SetUp; the component itself has no such members. Both events outlive a test,
// so TearDown clears them.
Event<int> gProbeHit;
Event<int> gProbeMiss;

// Pairs a single command with the exact failure text it should give.
struct Case {
    const char* line;
    const char* failure;  // null: the line passes
};

// What the services recorded before the script began never counts: each test records some of
// it first, then starts the driver, then records what the lines check.
class DriverRecordsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::Reset();
        Clock::Reset();
        Advertising::Reset();
        LocalNotifications::Reset();
        ClassEvents::Register("DriverProbe", "hit", gProbeHit);
        ClassEvents::Register("DriverProbe", "miss", gProbeMiss);
    }
    void TearDown() override {
        // The driver goes first, while the events it subscribed to and the engine it was given
        // still exist.
        driver.reset();
        gProbeHit.Clear();
        gProbeMiss.Clear();
        LocalNotifications::Reset();
        Advertising::Reset();
        Prefs::Reset();
        EngineFixture::TearDown();
    }

    void Start() {
        DriverHost host;
        host.out = &out;
        host.err = &err;
        driver = std::make_unique<Driver>(std::move(host), *engine);
        // The empty script has no line that could fail, so it returns 0 and leaves the driver
        // ready for Execute. A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_EQ(driver->Run(DriverScript::Parse("", "r.drive")), 0);
    }
    // Returns nothing when the command passes, otherwise the failure text without the file and
    // line prefix that Run puts in front. The text must hold exactly one command; with none, at(0)
    // throws instead of reading past the end.
    std::optional<std::string> Line(const char* text) {
        DriverScript script = DriverScript::Parse(text, "r.drive");
        EXPECT_EQ(script.lines().size(), 1u) << text;
        return driver->Execute(script.lines().at(0));
    }
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            auto failure = Line(c.line);
            // A line that should fail but passes shows up as "(passed)" in the comparison, so the
            // report stays readable.
            if (c.failure)
                EXPECT_EQ(failure.value_or("(passed)"), c.failure) << c.line;
            else
                EXPECT_EQ(failure, std::nullopt) << c.line;
        }
    }

    std::unique_ptr<Driver> driver;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DriverRecordsTest, AdvertsAreCountedByKindAndPlacement) {
    // Uses the same kind and placement as the two requests below, so a count that included it
    // would be 3 instead of 2.
    Advertising::ShowInterstitial(1);
    Start();
    Check({{"expect-no-ad", nullptr}});
    Advertising::SetAvailable(false);  // asked for, though none can be shown: still a request
    Advertising::ShowInterstitial(1);
    Advertising::ShowInterstitial(1);
    Advertising::ShowBanner(0);
    // Two interstitials at placement 1 and one banner at placement 0 count from here. Without a
    // kind, expect-no-ad objects to any advert and here names the interstitial; with a kind it
    // looks at that one only, so rewarded passes while banner fails.
    Check({
        {"expect-ad-count interstitial 1 2", nullptr},
        {"expect-ad-count interstitial 1 3",
         "expect-ad-count interstitial: placement 1: got 2 requests since the script began, expected 3"},
        {"expect-ad-count interstitial 2 0", nullptr},
        {"expect-ad-count banner 0 1", nullptr},
        {"expect-ad-count rewarded 0 0", nullptr},
        {"expect-no-ad rewarded", nullptr},
        {"expect-no-ad",
         "expect-no-ad: interstitial advert requested for placement 1 since the script began"},
        {"expect-no-ad banner",
         "expect-no-ad banner: banner advert requested for placement 0 since the script began"},
        {"expect-ad-count popup 1 1", "expect-ad-count popup: the kind is interstitial, banner or rewarded"},
        {"expect-ad-count banner zero 1", "expect-ad-count banner: the placement is a whole number"},
        {"expect-ad-count banner 0 -1", "expect-ad-count banner: the count is a whole number from 0"},
        {"expect-no-ad video", "expect-no-ad video: the kind is interstitial, banner or rewarded"},
    });
}

TEST_F(DriverRecordsTest, PlaysAndOpenedAddressesCountFromTheScriptStart) {
    // The clip's name is what expect-played-count looks for, and a generated tone needs no sound
    // file.
    auto coin = AudioClip::Tone("coin", 880.0f, 0.1f);
    AudioSystem::Play(coin, 1.0f, 1.0f, false, "Coins");
    Application::OpenURL("https://before.example/page");
    Start();
    Check({{"expect-opened https://before.example/page",
            "expect-opened https://before.example/page: no address was opened since the script began"},
           {"expect-played-count coin 0", nullptr}});
    AudioSystem::Play(coin, 1.0f, 1.0f, false, "Coins");
    AudioSystem::Play(coin, 1.0f, 1.0f, false, "Coins");
    // This name begins with "coin" but is a clip of its own: names are compared whole, so coin
    // stays at 2 and coins gets 1.
    AudioSystem::Play(AudioClip::Tone("coins", 440.0f, 0.1f), 1.0f, 1.0f, false, "Coins");
    Application::OpenURL("https://store.example/app");
    Application::OpenURL("file:///etc/passwd");  // refused, so never opened
    // Addresses are compared whole too, so the site without its path doesn't match. The refused
    // file address left no record, which is why the last one opened is still the store page.
    Check({
        {"expect-played-count coin 2", nullptr},
        {"expect-played-count coins 1", nullptr},
        {"expect-played-count coin 1",
         "expect-played-count coin: played 2 times since the script began, expected 1"},
        {"expect-played-count boom 1",
         "expect-played-count boom: not played since the script began, expected 1"},
        {"expect-played-count coin many", "expect-played-count coin: the count is a whole number from 0"},
        {"expect-opened https://store.example/app", nullptr},
        {"expect-opened https://store.example",
         "expect-opened https://store.example: not opened; the last "
         "address opened was \"https://store.example/app\""},
        {"expect-opened file:///etc/passwd",
         "expect-opened file:///etc/passwd: not opened; the last address "
         "opened was \"https://store.example/app\""},
    });
}

// The records keep only their newest entries; a script that starts on full lists still sees
// exactly what came after it began.
TEST_F(DriverRecordsTest, CountsStayRightOnceTheRecordsAreFull) {
    auto hum = AudioClip::Tone("hum", 220.0f, 0.1f);
    auto coin = AudioClip::Tone("coin", 880.0f, 0.1f);
    // Going 50 past the limit makes sure that the list is full and has begun to drop entries. Hum
    // and coin take turns, so both are in it when the script begins.
    for (size_t i = 0; i < AudioSystem::kMaxPlayLog + 50; ++i)
        AudioSystem::Play(i % 2 ? hum : coin, 1.0f, 1.0f, false, "Fill");
    for (size_t i = 0; i < Application::kMaxOpenedUrls + 5; ++i)
        Application::OpenURL("https://old.example/" + std::to_string(i));
    Start();
    for (int i = 0; i < 5; ++i)
        AudioSystem::Play(coin, 1.0f, 1.0f, false, "Coins");
    Application::OpenURL("https://store.example/app");
    // With full lists the length no longer grows, so the number of new entries can't be taken from
    // it. The answer must be 5 coins although many older ones are still listed, and 0 for hum.
    Check({{"expect-played-count coin 5", nullptr},
           {"expect-played-count hum 0", nullptr},
           {"expect-opened https://store.example/app", nullptr},
           {"expect-opened https://old.example/3",
            "expect-opened https://old.example/3: not opened; the last address opened was "
            "\"https://store.example/app\""}});
}

TEST_F(DriverRecordsTest, QuitIsExpectedOrRuledOut) {
    Start();
    // Without an argument expect-quit means true, so it fails as long as nobody has asked to quit.
    Check({{"expect-quit false", nullptr},
           {"expect-quit", "expect-quit: the game did not ask to quit"},
           {"expect-quit maybe", "expect-quit maybe: expects true or false"}});
    Application::Quit();
    // Checks still work after the request to quit, but a command that needs frames is refused.
    Check({{"expect-quit", nullptr},
           {"expect-quit true", nullptr},
           {"expect-quit false", "expect-quit false: the game asked to quit"},
           {"frames 1", "frames 1: the game has quit"}});
}

TEST_F(DriverRecordsTest, RemindersAreReadSoonestFirstByField) {
    const uint64_t now = Clock::NowTicks();
    // The later reminder is sent first, so finding "Soon" at index 0 proves that the order follows
    // the time of firing and not the order of sending.
    LocalNotifications::SendNotification("Titan Streets", "Your robot misses you",
                                         now + Clock::SecondsToTicks(3600), 86400.0, "icon_large", "daily");
    // The arguments left out show their defaults below: channel "default" and a repeat of 0.
    LocalNotifications::SendNotification("Soon", "Come back", now + Clock::SecondsToTicks(60));
    Start();
    // fireIn counts seconds from the current game clock and allows some slack: 3600.5 matches
    // 3600, but 3602 is too far off. After the clock moves on by 90 s, the reminder due in 60 s
    // reads -30 and is still listed.
    Check({
        {"expect-notification 0 title Soon", nullptr},
        {"expect-notification 0 text \"Come back\"", nullptr},
        {"expect-notification 0 channel default", nullptr},
        {"expect-notification 0 repeatSeconds 0", nullptr},
        {"expect-notification 0 fireIn 60", nullptr},
        {"expect-notification 1 title \"Titan Streets\"", nullptr},
        {"expect-notification 1 largeIcon icon_large", nullptr},
        {"expect-notification 1 repeatSeconds 86400", nullptr},
        {"expect-notification 1 fireIn 3600.5", nullptr},
        {"expect-notification 1 fireIn 3602",
         "expect-notification 1: fireIn: got \"3600\", expected \"3602\""},
        {"expect-notification 1 text Hello",
         "expect-notification 1: text: got \"Your robot misses you\", expected \"Hello\""},
        {"expect-notification 2 title Soon",
         "expect-notification 2: there are 2 reminders scheduled (indices from 0)"},
        {"expect-notification -1 title Soon", "expect-notification -1: the index is a whole number from 0"},
        {"expect-notification 0 colour red",
         "expect-notification 0: the field is title, text, channel, largeIcon, id, repeatSeconds or fireIn"},
        {"clock-advance 90", nullptr},
        {"expect-notification 0 fireIn -30", nullptr},
    });
}

TEST_F(DriverRecordsTest, WatchedEventsCountTheirRaises) {
    gProbeHit.Raise(1);  // before the watch
    Start();
    // Asking for a count with nothing watched is an error, even for 0, so a forgotten watch can't
    // pass as silence.
    Check({{"expect-event-count 0",
            "expect-event-count 0: no event is watched (use watch-event CLASS.EVENT first)"},
           {"watch-event DriverProbe.hit", nullptr}});
    gProbeHit.Raise(7);
    gProbeHit.Raise(8);
    // The two raises after the watch count and the earlier one doesn't. Without a name the count
    // is that of the event watched last, so after miss is added the bare check reads 0, while hit
    // still has its 2 by name.
    Check(
        {{"expect-event-count 2", nullptr},
         {"expect-event-count 3", "expect-event-count 3: got 2, expected 3"},
         {"watch-event DriverProbe.miss", nullptr},
         {"expect-event-count 0", nullptr},  // the last one watched
         {"expect-event-count 2 DriverProbe.hit", nullptr},
         {"expect-event-count 0 DriverProbe.nope", "expect-event-count 0: 'DriverProbe.nope' is not watched"},
         {"expect-event-count -1", "expect-event-count -1: the count is a whole number from 0"}});

    // The game's own events are there by name once their classes are bound; an unknown one says what is.
    Enemy_Controller::StaticType();
    auto unknown = Line("watch-event Enemy_Controller.death");
    // The text is read through the optional below, so the test has to stop here if the line
    // passed.
    ASSERT_TRUE(unknown);
    EXPECT_NE(unknown->find("no class-wide event is named 'Enemy_Controller.death'; known:"),
              std::string::npos);
    EXPECT_NE(unknown->find(" Enemy_Controller.enemyDeath"), std::string::npos) << *unknown;
    EXPECT_NE(unknown->find(" Advertising.rewardedVideoCompleted"), std::string::npos) << *unknown;

    // Watching again counts from zero.
    Check({{"watch-event DriverProbe.hit", nullptr}, {"expect-event-count 0 DriverProbe.hit", nullptr}});
    // Hit now stands at 1 and, having been watched again, is also the event that a check without a
    // name refers to.
    gProbeHit.Raise(9);

    // A cleared event can no longer be counted, and says so; a restart's re-arm keeps the count.
    gProbeHit.Clear();
    Check({{"expect-event-count 1 DriverProbe.hit",
            "expect-event-count 1: the event DriverProbe.hit dropped its subscribers, so its raises are no "
            "longer "
            "counted"}});
    gProbeMiss.Clear();
    // Rearm subscribes again to both cleared events and keeps their counts: hit goes on from 1 and
    // the next raise makes it 2, while miss stays at 0.
    driver->events().Rearm();
    gProbeHit.Raise(10);
    Check({{"expect-event-count 2", nullptr}, {"expect-event-count 0 DriverProbe.miss", nullptr}});

    // The driver's subscriptions end with it.
    EXPECT_EQ(gProbeHit.subscriberCount(), 1u);
    driver.reset();
    // A subscription that outlived the driver would leave the event calling into a destroyed
    // object.
    EXPECT_EQ(gProbeHit.subscriberCount(), 0u);
    EXPECT_EQ(gProbeMiss.subscriberCount(), 0u);
}

}  // namespace
}  // namespace titan::test
