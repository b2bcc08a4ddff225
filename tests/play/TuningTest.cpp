/*
 * Checks how the game's balance numbers are parsed, range-checked, read from disk and then used by
 * menus, weapons and health. The plain tests hand JSON text to Parse, which returns values and an
 * error message together; the file tests go through Load and the remembered result of Get. The
 * screen tests install parsed values with Use before they build anything, then compare what is
 * shown with what is charged or paid. The values in force are shared by the whole process, so the
 * fixtures call Forget to drop them between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/ContentRegistry.h"
#include "content/GunSelectionScene.h"
#include "content/MenuScene.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/DailyReward.h"
#include "frontend/GunSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/ProgressStore.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/ShooterMotor.h"
#include "kits/shooter/WeaponInventory.h"
#include "play/GameManager.h"
#include "play/LevelData.h"
#include "play/Tuning.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

namespace fs = std::filesystem;
using P = ProgressStore;

// The numbers exist twice, in the shipped file and in Defaults, and this keeps them equal:
// changing one without the other fails here.
TEST(Tuning, ShippedFileLoadsAndHoldsTheBuiltInValues) {
    Tuning::Loaded loaded = Tuning::Load(Tuning::DefaultFile());
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(loaded.values == Tuning::Defaults());
    // Every field may be left out.
    Tuning::Loaded empty = Tuning::Parse("{}", "t.json");
    ASSERT_TRUE(empty) << empty.error;
    EXPECT_TRUE(empty.values == Tuning::Defaults());
}

TEST(Tuning, WeaponDaysAgreeWithTheRewardTable) {
    // Three sources must agree for each day: IsWeaponDay, the weapon key in the reward table, and
    // a coin amount of 0. Days count from 0 here but from 1 in the file, so "day4" is index 3.
    for (int day = 0; day < Tuning::kRewardDays; ++day) {
        EXPECT_EQ(Tuning::IsWeaponDay(day), !DailyReward::WeaponKeyOfDay(day).empty()) << day;
        EXPECT_EQ(Tuning::Defaults().dailyCoins[day] == 0, Tuning::IsWeaponDay(day)) << day;
    }
}

TEST(Tuning, FieldsLeftOutKeepTheirValues) {
    Tuning::Loaded loaded = Tuning::Parse(
        R"({"robotPrices": {"robot2": 12000}, "guns": {"bazooka": {"magazine": 6}}, "vitality": {"fullHealth": 3000}})",
        "t.json");
    ASSERT_TRUE(loaded) << loaded.error;
    // One field in each of three groups is changed, and whole sets are compared, so a parser that
    // cleared the neighbours of a given field would fail.
    Tuning expected = Tuning::Defaults();
    // Robot prices are indexed by the number in the field name, while guns are indexed by slot,
    // with the bazooka in slot 2.
    expected.robotPrices[2] = 12000;
    expected.guns[2].magazine = 6;
    expected.vitality.fullHealth = 3000.0f;
    EXPECT_TRUE(loaded.values == expected);
}

TEST(Tuning, FaultyTextGivesItsMessageAndTheBuiltInValues) {
    // A message leads from the file through the group to the field, then gives the rule and the
    // value as written. Rules between two fields also apply when only one is given, with the
    // built-in value standing in for the other: destroyedAt 2500 is refused against the built-in
    // fullHealth 2500 because it must be strictly lower, and strikeSeconds 0.8 against the
    // built-in cooldown 0.5.
    struct Case {
        const char* text;
        // Numbers are not bent to fit: 2.5 is not rounded for an integer field, and
        // 18446744073709551615, the largest unsigned 64-bit value, must be reported as written and
        // not wrap to a negative number.
        const char* message;
    } cases[] = {
        {"", "t.json: is empty"},
        {R"({"robotPrices": )", "t.json: not valid JSON: "},
        {"[1, 2]", "t.json: must be a JSON object, got a list of 2 entries"},
        {R"({"prices": {}})", R"(t.json: unknown field "prices")"},
        {R"({"weaponPrices": {"rifle1": 2000}})", R"(t.json: weaponPrices: unknown field "rifle1")"},
        {R"({"robotPrices": {"robot1": "5000"}})",
         R"(t.json: robotPrices: robot1 must be an integer from 1 to 1000000, got "5000")"},
        {R"({"robotPrices": {"robot1": 0}})",
         "t.json: robotPrices: robot1 must be an integer from 1 to 1000000, got 0"},
        {R"({"weaponPrices": {"getlin": 2.5}})",
         "t.json: weaponPrices: getlin must be an integer from 1 to 1000000, got 2.5"},
        {R"({"weaponPrices": {"bazooka": 18446744073709551615}})",
         "t.json: weaponPrices: bazooka must be an integer from 1 to 1000000, got 18446744073709551615"},
        {R"({"dailyRewardCoins": {"day1": -200}})",
         "t.json: dailyRewardCoins: day1 must be an integer from 1 to 100000, got -200"},
        {R"({"dailyRewardCoins": {"day4": 100}})",
         "t.json: dailyRewardCoins: day4 is not allowed here: that day grants a weapon, not coins"},
        {R"({"dailyRewardCoins": [200, 400]})",
         "t.json: dailyRewardCoins must be a JSON object, got a list of 2 entries"},
        {R"({"vitality": {"destroyedAt": 2500}})",
         "t.json: vitality: destroyedAt must be below fullHealth 2500, got 2500"},
        {R"({"vitality": {"fullHealth": true}})",
         "t.json: vitality: fullHealth must be a number from 1 to 100000, got true"},
        {R"({"guns": {"rifle1": {"fireRate": 500}}})",
         "t.json: guns: rifle1: fireRate must be a number from 0.1 to 100, got 500"},
        {R"({"guns": {"rifle1": {"magazine": 0}}})",
         "t.json: guns: rifle1: magazine must be an integer from 1 to 10000, got 0"},
        {R"({"guns": {"fists": {}}})", R"(t.json: guns: unknown field "fists")"},
        {R"({"guns": {"gatling": {"reload": 3}}})", R"(t.json: guns: gatling: unknown field "reload")"},
        {R"({"robot": {"runSpeed": null}})",
         "t.json: robot: runSpeed must be a number from 0.5 to 200, got null"},
        {R"({"soldiers": {"chaseSpeedMin": 6, "chaseSpeedMax": 5.5}})",
         "t.json: soldiers: chaseSpeedMax must be at least chaseSpeedMin 6, got 5.5"},
        {R"({"melee": {"blade": {"strikeSeconds": 0.8}}})",
         "t.json: melee: blade: strikeSeconds must be at most the cooldown 0.5, got 0.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tuning::Loaded loaded = Tuning::Parse(c.text, "t.json");
        EXPECT_FALSE(loaded);
        // A message ending in a colon and a space is only the beginning of the real one; the
        // detail that follows is left open.
        if (std::string_view(c.message).ends_with(": "))
            EXPECT_TRUE(loaded.error.starts_with(c.message)) << loaded.error;
        else
            EXPECT_EQ(loaded.error, c.message);
        // One fault discards the whole text, so a caller that ignores the error still holds a
        // complete, usable set.
        EXPECT_TRUE(loaded.values == Tuning::Defaults());
    }
}

// The game's own file in a data folder of the test's making.
class TuningFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder left by an interrupted run could hold a file that changes the result, so the
        // test starts from an empty one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        LevelData::SetAssetsDir(folder);
        // Get remembers its first result; without this it could answer with values read before the
        // folder was switched.
        Tuning::Forget();
        PlayerNotices::Reset();
        // Tests here also check that something was not logged, so earlier lines have to go.
        Log::Clear();
    }
    void TearDown() override {
        // The folder is about to be deleted, so neither the path nor the values read from it may
        // stay behind for later tests.
        LevelData::SetAssetsDir({});
        Tuning::Forget();
        PlayerNotices::Reset();
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void Write(const std::string& text) { std::ofstream(folder / Tuning::kFile) << text; }

    // Its own folder per test and process: ctest runs the tests of this file side by side.
    const fs::path folder =
        fs::temp_directory_path() /
        ("titan-tuning-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
};

TEST_F(TuningFileTest, FilesThatCannotBeReadAreNamed) {
    const fs::path file = folder / Tuning::kFile;
    EXPECT_EQ(Tuning::Load(file).error, file.string() + ": is missing");
    // The link is judged by its target. Reading /dev/zero would never reach an end, so the kind of
    // file has to be settled before any reading.
    fs::create_symlink("/dev/zero", file);
    EXPECT_EQ(Tuning::Load(file).error, file.string() + ": is not a regular file (a device)");
    // Removes the link itself, not the device it points to, and frees the name for the next case.
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(Tuning::Load(file).error, file.string() + ": is not a regular file (a folder)");
    fs::remove(file);
    std::ofstream(file) << "{}";
    // Growing the two-byte file to one byte over the limit tests the boundary without writing that
    // much text.
    fs::resize_file(file, Tuning::kMaxFileBytes + 1);
    Tuning::Loaded big = Tuning::Load(file);
    EXPECT_TRUE(big.error.starts_with(file.string() + ": is too large")) << big.error;
    EXPECT_TRUE(big.values == Tuning::Defaults());
}

TEST_F(TuningFileTest, DamagedFileIsLoggedAndShownOnceAndTheBuiltInValuesServe) {
    // The robot price of 1 is within its range and only the fire rate is wrong, so this shows
    // whether a valid part slips through beside a faulty one.
    Write(R"({"robotPrices": {"robot1": 1}, "guns": {"rifle1": {"fireRate": 500}}})");
    EXPECT_TRUE(Tuning::Get() == Tuning::Defaults());  // nothing half-read: robot1 stays 5000
    const std::string file = (folder / Tuning::kFile).string();
    EXPECT_TRUE(Log::Contains(file + ": guns: rifle1: fireRate must be a number from 0.1 to 100, got 500; "
                                     "using the built-in values"));
    ASSERT_NE(PlayerNotices::Current(), nullptr);
    EXPECT_EQ(PlayerNotices::Current()->text, Tuning::kDamagedNotice);
    EXPECT_EQ(PlayerNotices::Current()->kind, PlayerNotices::Kind::Error);
    // With the first notice dismissed, HasUnread below can only be true if a second one was
    // raised.
    PlayerNotices::Dismiss();
    // Read once per run: a second look neither reads the file again nor tells the player twice.
    Write(R"({"robotPrices": {"robot1": 1}})");
    // The file on disk is valid by now, so 5000 instead of 1 shows that it was not read again.
    EXPECT_EQ(Tuning::Get().robotPrices[1], 5000);
    EXPECT_FALSE(PlayerNotices::HasUnread());
}

// A missing file is treated like a damaged one: the built-in values serve, the reason is logged
// and the player gets a notice.
TEST_F(TuningFileTest, MissingFileIsAFault) {
    EXPECT_TRUE(Tuning::Get() == Tuning::Defaults());
    EXPECT_TRUE(Log::Contains((folder / Tuning::kFile).string() + ": is missing; using the built-in values"));
    EXPECT_TRUE(PlayerNotices::HasUnread());
}

TEST_F(TuningFileTest, GoodFileIsReadQuietly) {
    Write(R"({"weaponPrices": {"getlin": 4500}})");
    EXPECT_EQ(Tuning::Get().weaponPrices.getlin, 4500);
    EXPECT_FALSE(PlayerNotices::HasUnread());
    // The folder's own name contains this word, so a log line that merely gave the file's path
    // would be caught too.
    EXPECT_FALSE(Log::Contains("tuning"));
}

// The screens show and charge the values in force, so a changed number in the file shows what is paid.
class TunedScreensTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ContentRegistry::RegisterAll();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Values installed by Use stay in force for the process until they are dropped.
        Tuning::Forget();
    }
    // Parses and installs in one step. A failed ASSERT leaves only this helper, not the calling
    // test, which would then go on with the values in force before.
    static void Use(const char* text) {
        Tuning::Loaded loaded = Tuning::Parse(text, "test tuning");
        ASSERT_TRUE(loaded) << loaded.error;
        Tuning::Use(loaded.values);
    }
    // Builds the menu and runs two frames so that its components have started. Tuning values and
    // preferences must be set before this call.
    void OpenMenu() {
        SceneBuild build(scene());
        MenuScene::Build(build);
        build.RunAll();
        Frames(2);
    }
    // The daily reward has been taken today, so its panel stays out of the way.
    static void TakenToday() {
        Prefs::SetInt(P::kRewardCount, 1);
        Prefs::SetInt(P::kRewardFirstTime, 1);
        Prefs::SetString(P::kLastBtnOpen, std::to_string(Clock::NowTicks()));
    }
};

TEST_F(TunedScreensTest, RobotPriceShownIsThePriceCharged) {
    // The price differs from the built-in 5000, so a screen that ignored the values in force would
    // show the wrong number.
    Use(R"({"robotPrices": {"robot1": 1234}})");
    TakenToday();
    Prefs::SetInt(P::kCashReward, 1500);
    OpenMenu();
    Objects::FindObjectOfType<MainMenu>()->PlayButton();
    Frames(1);
    CharacterSelection* s = CharacterSelection::instance.get();
    ASSERT_NE(s, nullptr);
    s->CounterRight();
    Frames(1);
    EXPECT_EQ(s->car_rates->text, "1234");
    s->btn_buy();
    // 1500 - 1234 = 266.
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 266);
    EXPECT_TRUE(P::IsOwned(P::kRobot1));
}

TEST_F(TunedScreensTest, WeaponPricesShownAreThePricesCharged) {
    // Spelling differs between groups: prices use riffle1 and riffle2, while the guns group uses
    // rifle1. A price for rifle1 is refused as an unknown field.
    Use(R"({"weaponPrices": {"riffle1": 2500, "riffle2": 700, "bazooka": 800}})");
    Prefs::SetInt(P::kCashReward, 2600);
    SceneBuild build(scene());
    GunSelectionScene::Build(build);
    build.RunAll();
    Frames(2);
    GunSelection* g = GunSelection::instance.get();
    ASSERT_NE(g, nullptr);
    g->gun2();
    EXPECT_EQ(g->car_rates->text, "2500");
    g->btn_buy();
    // 2600 - 2500 = 100.
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 100);
    EXPECT_TRUE(P::IsOwned(P::kRiffle1));
    // The two-step row charges each step its own price.
    Prefs::SetInt(P::kCashReward, 1600);
    g->gun3();
    EXPECT_EQ(g->car_rates->text, "700");
    // The bazooka is the second step of the row, and its own price of 800 is shown, not the sum
    // with the first step.
    g->gun5();
    EXPECT_EQ(g->car_rates->text, "800");
    g->btn_buy();
    // 1600 - 700 - 800 = 100, so both steps have been paid and both are owned.
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 100);
    EXPECT_TRUE(P::IsOwned(P::kRiffle2));
    EXPECT_TRUE(P::IsOwned(P::kBazooka));
}

TEST_F(TunedScreensTest, DailyAmountShownIsTheAmountPaid) {
    Use(R"({"dailyRewardCoins": {"day1": 350, "day6": 1200}})");
    Prefs::SetInt(P::kCashReward, 50);
    OpenMenu();
    DailyReward* r = Objects::FindObjectOfType<DailyReward>();
    ASSERT_NE(r, nullptr);
    // Finds the amount label of a day counted from 0. The "(none)" text turns a missing label into
    // a readable failure instead of a null access.
    auto label = [&](int day) {
        Transform* amount = r->Rewardpics[day]->transform()->Find("Amount");
        return amount ? amount->gameObject()->GetComponent<Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(label(0), "350");
    // Day 2 was left out of the text and keeps its built-in 400; the fourth day shows its weapon
    // instead of a number.
    EXPECT_EQ(label(1), "400");
    EXPECT_EQ(label(3), "RIFLE");
    EXPECT_EQ(label(5), "1200");
    ASSERT_TRUE(r->Claimtbn->Click());
    // 50 in the purse plus 350 for the first day. TakenToday is not called in this test, so the
    // reward can still be claimed.
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 400);
    EXPECT_EQ(r->Score->text, "400");
}

TEST_F(TunedScreensTest, RobotAndGunsAreBuiltFromTheValuesInForce) {
    Use(R"({"robot": {"walkSpeed": 5}, "guns": {"gatling": {"fireRate": 25, "magazine": 200}},
            "melee": {"fists": {"cooldown": 0.7}}})");
    GameObject* robot = nullptr;
    {
        Engine::BuildScope scope(*engine);
        robot = PlayerRobotTemplate::Build(scene(), nullptr, 0);
    }
    EXPECT_EQ(robot->GetComponent<ShooterMotor>()->walkSpeed, 5.0f);
    // Left out of the text, so it keeps the built-in speed.
    EXPECT_EQ(robot->GetComponent<ShooterMotor>()->runSpeed, 14.0f);
    int guns = 0;
    for (Gun* gun : robot->GetComponentsInChildren<Gun>(true)) {
        // The slot is the index into the tuning table, so a gun built with a wrong slot would be
        // compared with another gun's numbers.
        const Tuning::Gun& tune = Tuning::Get().guns[gun->slot];
        EXPECT_EQ(gun->fireRate, tune.fireRate) << gun->slot;
        EXPECT_EQ(gun->magazineSize, tune.magazine) << gun->slot;
        // A gun starts with a full magazine, so the loaded rounds follow the tuned size as well.
        EXPECT_EQ(gun->rounds, tune.magazine) << gun->slot;
        EXPECT_EQ(gun->reloadTime, tune.reloadSeconds) << gun->slot;
        // Slot 3 is the gatling. It is checked against the literal numbers too, because comparing
        // with Get alone would pass even if the text had had no effect.
        if (gun->slot == 3) {
            EXPECT_EQ(gun->fireRate, 25.0f);
            EXPECT_EQ(gun->magazineSize, 200);
        }
        ++guns;
    }
    // Also keeps the loop from passing with too few guns found, or none.
    EXPECT_EQ(guns, Tuning::kGunCount - 1);
    auto* fists = dynamic_cast<MeleeWeapon*>(robot->GetComponent<WeaponInventory>()->fists.get());
    ASSERT_NE(fists, nullptr);
    // The fists are tuned in the melee group, not under guns, and are reached through the
    // inventory.
    EXPECT_EQ(fists->cooldown, 0.7f);
    EXPECT_EQ(fists->strikeTime, 0.3f);
}

TEST_F(TunedScreensTest, VitalityFollowsTheValuesInForce) {
    Use(R"({"vitality": {"fullHealth": 3000, "destroyedAt": 1000}})");
    GameObject* holder = Create("GameManager");
    holder->SetActive(false);
    auto* gm = holder->AddComponent<GameManager>();
    // No frame has run and the holder is switched off, so the health must be in place as soon as
    // the component has been added.
    EXPECT_EQ(gm->playerHealth, 3000.0f);
    // 3000 - 1999 = 1001, one above the limit. The next point brings it to exactly 1000, which
    // already ends the game.
    gm->ReducePlayerHealth(1999.0f);
    EXPECT_FALSE(gm->gameOver);
    gm->ReducePlayerHealth(1.0f);
    EXPECT_TRUE(gm->gameOver);
}

}  // namespace
}  // namespace titan::test
