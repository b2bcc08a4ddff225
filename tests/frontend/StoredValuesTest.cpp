// Stored values the game did not write: every key of the catalogue holding something odd must read
// back in range and leave every screen that shows it working and showing nothing raw.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/level/GamePlayHud.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/DailyReward.h"
#include "frontend/GunSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/ModeSelection.h"
#include "frontend/PlayerProfile.h"
#include "frontend/ProfileName.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;
using Stored = std::variant<int, std::string>;

// The label is also used as the test name suffix, so it has to be unique and made of letters,
// digits or underscores, as gtest requires.
struct Odd {
    const char* label;
    Stored value;
};

// gtest finds this through argument-dependent lookup and prints the label in place of a dump of
// the object's bytes.
void PrintTo(const Odd& odd, std::ostream* os) {
    *os << odd.label;
}

// Five megabytes of a name made of controls, letters and stray bytes.
std::string HugeName() {
    std::string s;
    s.reserve(5 * 1024 * 1024);
    // The pattern is five bytes long, so 1,048,576 rounds land exactly on 5,242,880 bytes and the
    // reserved space is never outgrown.
    while (s.size() < 5 * 1024 * 1024)
        s += "\x01Zo\xff\x1b";
    return s;
}

// Built once, on the first call, and shared by the read test and the screen suite. The list mixes
// both stored types on purpose, because each key also has to cope with the type it does not
// expect.
const std::vector<Odd>& OddValues() {
    static const std::vector<Odd> odd = {
        {"IntMin", INT_MIN},
        {"IntMax", INT_MAX},
        {"MinusOne", -1},
        {"PastTheCoinCap", 1'000'000'000},
        {"Two", 2},
        {"Seven", 7},
        {"NaNText", std::string("NaN")},
        {"EmptyText", std::string()},
        {"NegativeText", std::string("-12")},
        {"HugeDecimalText", std::string("184467440737095516160")},
        {"Controls", std::string("\x01\x1b[31mAda\x07\n\x7f\xc2\x85")},
        {"InvalidUtf8", std::string("\xff\xfe\xc0\x80"
                                    "Ada\xed\xa0\x80")},
        {"FiveMegabytes", HugeName()},
    };
    return odd;
}

// The named keys, then the completion and power keys of every level.
std::vector<std::string> NamedKeys() {
    // The constants are string views; they are copied into strings so that the level keys, which
    // are built at run time, can join the same list.
    std::vector<std::string> keys;
    for (std::string_view k :
         {P::kCashReward, P::kName, P::kPictureId, P::kCheckForFirstTime, P::kModeSelected, P::kRobot1,
          P::kRobot2, P::kRiffle1, P::kRiffle2, P::kGetlin, P::kBazooka, P::kRewardFirstTime, P::kLastBtnOpen,
          P::kBtnsNumbering, P::kRewardCount, P::kIsFirstTime})
        keys.emplace_back(k);
    return keys;
}

// Three modes of 100 levels give 300 completion keys; with 10 power keys and the 16 named ones
// that makes 326.
std::vector<std::string> CatalogueKeys() {
    std::vector<std::string> keys = NamedKeys();
    for (int mode = P::kCareerMode; mode <= P::kScorpianMode; ++mode)
        for (int level = 1; level <= P::kLevelCount; ++level)
            keys.push_back(P::CompletionKey(mode, level));
    for (int level = 1; level <= 10; ++level)
        keys.push_back(P::PowerKey(level));
    return keys;
}

// Writes the value under its own type, even where the key's reader expects the other one. A failed
// assert only leaves this helper; the calling test carries on.
void Store(const std::string& key, const Stored& value) {
    if (const int* i = std::get_if<int>(&value))
        ASSERT_TRUE(Prefs::SetInt(key, *i));
    else
        ASSERT_TRUE(Prefs::SetString(key, std::get<std::string>(value)));
}

// A name fit to draw: valid UTF-8, at most 20 code points, no control characters, not blank.
void ExpectDrawableName(const std::string& name) {
    EXPECT_TRUE(Text::IsValidUtf8(name)) << testing::PrintToString(name);
    EXPECT_FALSE(ProfileName::IsBlank(name));
    int codePoints = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        // Continuation bytes have the form 10xxxxxx, so every other byte starts a code point. The
        // five bytes of Zo plus U+FFFD count as 3: EF starts one, BF and BD do not.
        if ((b & 0xC0) != 0x80) ++codePoints;
        EXPECT_FALSE(b < 0x20 || b == 0x7F) << "control byte in " << testing::PrintToString(name);
        // U+0080 to U+009F are encoded as C2 80 to C2 9F. C2 A0, the no-break space, lies just
        // past them and is allowed.
        if (b == 0xC2 && i + 1 < name.size()) {
            EXPECT_FALSE(static_cast<unsigned char>(name[i + 1]) <= 0x9F) << "C1 control";
        }
    }
    EXPECT_LE(codePoints, ProfileName::kMaxLength) << testing::PrintToString(name);
}

// Calls the ProgressStore readers instead of looking at raw keys, since the promise is about what
// they return, whatever is stored.
void ExpectSaneReads() {
    EXPECT_GE(P::Coins(), 0);
    EXPECT_LE(P::Coins(), P::kMaxCoins);
    ExpectDrawableName(P::PlayerName());
    // The argument is the number of pictures available, so valid ids run from 0 to 5 here. With no
    // pictures at all the answer is still 0.
    EXPECT_GE(P::PictureId(6), 0);
    EXPECT_LT(P::PictureId(6), 6);
    EXPECT_EQ(P::PictureId(0), 0);
    EXPECT_GE(P::ModeSelected(), 1);
    EXPECT_LE(P::ModeSelected(), 3);
    EXPECT_GE(P::RewardDay(), 0);
    EXPECT_LT(P::RewardDay(), P::kRewardDays);
    uint64_t ticks = 0;
    // The result is ignored because either answer is fine here; the call only has to cope with the
    // value. What is accepted is pinned down in the next test.
    P::LastRewardClaim(ticks);
    for (int mode = 1; mode <= 3; ++mode) {
        EXPECT_GE(P::CompletedCount(mode), 0);
        // Career counts stop at 99, the other two modes at 100.
        EXPECT_LE(P::CompletedCount(mode), mode == 1 ? 99 : 100);
    }
}

// [SECTION] Reads

TEST(StoredValuesTest, EveryKeyHoldingAnOddValueReadsInRange) {
    const std::vector<std::string> keys = CatalogueKeys();
    for (const Odd& odd : OddValues()) {
        for (const std::string& key : keys) {
            SCOPED_TRACE(std::string(odd.label) + " in " + key);
            // Clearing first leaves exactly one odd key per round, so a failure points at the key
            // and value named in the trace. Thirteen values over all the keys make over four
            // thousand rounds.
            Prefs::Reset();
            Store(key, odd.value);
            ExpectSaneReads();
        }
    }
    Prefs::Reset();
}

// What the odd values read as, key by key: a value out of range or of the wrong type reads as the
// key's default, coins clamp, names keep the profile's rule.
TEST(StoredValuesTest, OddValuesReadAsTheirDefaultsOrClamped) {
    // Out-of-range values are treated in two ways: coins move to the nearest bound, while a
    // picture, mode or reward day falls back to its default. A mode of 4 therefore reads as 1, not
    // 3.
    struct Case {
        std::string_view key;
        Stored stored;
        int expected;  // what the key's reader gives
    } cases[] = {
        {P::kCashReward, INT_MAX, P::kMaxCoins},
        {P::kCashReward, 1'000'000'000, P::kMaxCoins},
        {P::kCashReward, P::kMaxCoins, P::kMaxCoins},
        {P::kCashReward, INT_MIN, 0},
        {P::kCashReward, -1, 0},
        {P::kCashReward, 1234, 1234},
        {P::kCashReward, std::string("5000"), 0},  // the other type reads as the default
        {P::kPictureId, 5, 5},
        {P::kPictureId, 6, 0},
        {P::kPictureId, -1, 0},
        {P::kPictureId, INT_MIN, 0},
        {P::kPictureId, std::string("2"), 0},
        {P::kModeSelected, 3, 3},
        {P::kModeSelected, 0, 1},
        {P::kModeSelected, 4, 1},
        {P::kModeSelected, INT_MIN, 1},
        {P::kModeSelected, INT_MAX, 1},
        {P::kModeSelected, std::string("3"), 1},
        {P::kBtnsNumbering, 6, 6},
        {P::kBtnsNumbering, 7, 0},
        {P::kBtnsNumbering, -1, 0},
        {P::kBtnsNumbering, INT_MIN, 0},
        {P::kBtnsNumbering, std::string("NaN"), 0},
    };
    // Picks the reader that belongs to the key. Whatever is not matched falls through to
    // RewardDay, so a row with a new key needs its own branch here.
    auto read = [](std::string_view key) {
        if (key == P::kCashReward) return P::Coins();
        if (key == P::kPictureId) return P::PictureId(6);
        if (key == P::kModeSelected) return P::ModeSelected();
        return P::RewardDay();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " holding " + testing::PrintToString(c.stored));
        Prefs::Reset();
        Store(std::string(c.key), c.stored);
        EXPECT_EQ(read(c.key), c.expected);
    }

    // An integer under the name key gives the default name, as does text that is blank once
    // cleaned. Of an escape sequence only the control byte goes, so [31m remains visible.
    struct Named {
        Stored stored;
        const char* shown;
    } names[] = {
        {std::string("Ada"), "Ada"},
        {123, "PlayerName"},
        {std::string(""), "PlayerName"},
        {std::string("\x01\x02\t\n"), "PlayerName"},  // nothing but controls is blank
        {std::string("\x01\x1b[31mAda\x07\x7f\xc2\x85"), "[31mAda"},
        {std::string("\xff"
                     "Ada"),
         "\xef\xbf\xbd"
         "Ada"},
        {std::string("\xc0\x80"), "\xef\xbf\xbd\xef\xbf\xbd"},  // an overlong zero is two stray bytes
        {std::string("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrst"},
    };
    for (const Named& n : names) {
        Prefs::Reset();
        Store(std::string(P::kName), n.stored);
        const std::string shown = P::PlayerName();
        EXPECT_EQ(shown, n.shown) << testing::PrintToString(n.stored);
    }
    // The huge one: its first 20 code points, the controls dropped and the stray bytes marked.
    std::string first20;
    // Each round of the huge name leaves Z, o and one replacement character once its two controls
    // are dropped. Six rounds make 18 code points, and a last Zo fills the 20.
    for (int i = 0; i < 6; ++i)
        first20 += "Zo\xef\xbf\xbd";
    first20 += "Zo";
    Prefs::Reset();
    Store(std::string(P::kName), HugeName());
    EXPECT_EQ(P::PlayerName(), first20);

    uint64_t ticks = 7;
    // Only plain decimal digits that fit 64 unsigned bits are accepted: a sign, a leading space or
    // an empty text fails, and so does 18446744073709551616, which is 2^64.
    for (const char* text : {"", "NaN", "-12", "+5", " 5", "18446744073709551616", "184467440737095516160"}) {
        Prefs::Reset();
        Prefs::SetString(P::kLastBtnOpen, text);
        EXPECT_FALSE(P::LastRewardClaim(ticks)) << text;
    }
    Prefs::SetString(P::kLastBtnOpen, HugeName());
    EXPECT_FALSE(P::LastRewardClaim(ticks));
    // Every character is a digit here, so this one can only be turned down for its size, whereas
    // the huge name before it fails on its characters.
    Prefs::SetString(P::kLastBtnOpen, std::string(5 * 1024 * 1024, '7'));
    EXPECT_FALSE(P::LastRewardClaim(ticks)) << "past 2^64 - 1";
    // The largest value that fits, one below the rejected 2^64, so the limit is tested from both
    // sides.
    Prefs::SetString(P::kLastBtnOpen, "18446744073709551615");
    EXPECT_TRUE(P::LastRewardClaim(ticks));
    EXPECT_EQ(ticks, UINT64_MAX);
    Prefs::Reset();
}

TEST(StoredValuesTest, CoinAdditionsSaturate) {
    // Results stay between 0 and the cap: 10 - 20 gives 0, not -10. The cap plus INT_MAX does not
    // fit an int, so the addition must not be done in plain int arithmetic before it is limited.
    struct Case {
        int coins, amount, expected;
    } cases[] = {
        {999'999'990, 100, P::kMaxCoins},
        {P::kMaxCoins, 1, P::kMaxCoins},
        {P::kMaxCoins, INT_MAX, P::kMaxCoins},
        {0, INT_MAX, P::kMaxCoins},
        {10, -20, 0},
        {0, INT_MIN, 0},
        {500, 200, 700},
        {P::kMaxCoins, -1, P::kMaxCoins - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::CoinsPlus(c.coins, c.amount), c.expected) << c.coins << " + " << c.amount;

    Prefs::Reset();
    Prefs::SetInt(P::kCashReward, INT_MAX);  // edited outside the game
    EXPECT_EQ(P::AddCoins(50), P::kMaxCoins);
    // The limited balance is also written back, so the oversized stored value is gone after the
    // first addition.
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), P::kMaxCoins);
    // The stored balance is brought into range before the amount is added: -400 counts as 0, and 0
    // + 50 gives 50. Limiting only the sum would turn -350 into 0 and lose the coins.
    Prefs::SetInt(P::kCashReward, -400);
    EXPECT_EQ(P::AddCoins(50), 50);
    Prefs::Reset();
}

// [SECTION] Screens

// A store in which every key of the catalogue holds the same odd value, then every screen that
// shows a stored value.
class StoredValuesScreenTest : public GameFixture, public testing::WithParamInterface<Odd> {
protected:
    // The store is filled after the base fixture is up and before any screen opens, so each screen
    // meets the odd values on its first read.
    void SetUp() override {
        GameFixture::SetUp();
        ContentRegistry::RegisterAll();
        // The five megabytes go to the named keys only: three hundred copies of it under the level
        // keys would test nothing more and hold 1.5 GB.
        const auto* text = std::get_if<std::string>(&GetParam().value);
        // For an integer parameter text is null, so it counts as small and goes under every key.
        const bool huge = text && text->size() > 1024;
        for (const std::string& key : huge ? NamedKeys() : CatalogueKeys())
            Store(key, GetParam().value);
    }
    // A few frames run after the load before the active scene is compared. A failed assert returns
    // to the caller without ending the test, so callers still check the components they look up.
    void Open(std::string_view sceneName) {
        engine->scenes().Load(sceneName);
        Frames(3);
        ASSERT_EQ(engine->scenes().active().name(), sceneName);
    }
    // Counts objects that are switched on themselves, skipping empty references. Callers expect
    // exactly 1, which rules out both no picture and several at once.
    static int Shown(const std::vector<Ref<GameObject>>& list) {
        int shown = 0;
        for (const auto& o : list)
            shown += o && o->activeSelf();
        return shown;
    }
};

TEST_P(StoredValuesScreenTest, ScreensShowOnlyCleanedValues) {
    // Taken once and compared with every screen below, so all of them have to agree on the same
    // cleaned name.
    const std::string name = P::PlayerName();
    ExpectDrawableName(name);

    Open(SceneNames::kMenu);
    auto* menu = Objects::FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name->text, name);
    // Coins are read afresh at each screen, unlike the name, because claiming the daily reward
    // below can change the balance.
    EXPECT_EQ(menu->Score->text, std::to_string(P::Coins()));
    EXPECT_EQ(Shown(menu->Pictureofscorepnl), 1);

    auto* reward = Objects::FindObjectOfType<DailyReward>();
    ASSERT_NE(reward, nullptr);
    Frames(1);
    // Whether a claim is pending depends on the odd value in the reward keys, so this part runs
    // for some parameters and is skipped for others.
    if (reward->Claimtbn->interactable) {
        // A pending claim always names one real day, and claiming it pays within the cap.
        EXPECT_GE(reward->idimage, 0);
        EXPECT_LT(reward->idimage, DailyReward::kDays);
        EXPECT_EQ(Shown(reward->Highlightsprites), 1);
        reward->claimreward();
        EXPECT_FALSE(reward->Claimtbn->interactable);
        EXPECT_LE(P::Coins(), P::kMaxCoins);
        // Reads the raw key this time: the claim has to leave a stored balance that is itself in
        // range, not just one that P::Coins() would correct.
        EXPECT_GE(Prefs::GetInt(P::kCashReward), 0);
        EXPECT_LE(Prefs::GetInt(P::kCashReward), P::kMaxCoins);
    }

    // The robot panel is reached from the menu's Play button, while the later screens are loaded
    // by scene name.
    menu->PlayButton();
    Frames(1);
    CharacterSelection* robots = CharacterSelection::instance.get();
    ASSERT_NE(robots, nullptr);
    EXPECT_EQ(robots->Name->text, name);
    EXPECT_EQ(robots->TotalCoins->text, std::to_string(P::Coins()));
    EXPECT_EQ(Shown(robots->Pictureofscorepnl), 1);

    Open(SceneNames::kGunSelection);
    GunSelection* guns = GunSelection::instance.get();
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->Name->text, name);
    EXPECT_EQ(guns->TotalCoins->text, std::to_string(P::Coins()));
    EXPECT_EQ(Shown(guns->Pictureofscorepnl), 1);

    Open(SceneNames::kProfile);
    auto* profile = Objects::FindObjectOfType<PlayerProfile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->NameonScorepnl->text, name);
    EXPECT_EQ(profile->Score->text, std::to_string(P::Coins()));
    EXPECT_EQ(Shown(profile->Pictureofscorepnl), 1);

    Open(SceneNames::kModeSelection);
    auto* modes = Objects::FindObjectOfType<ModeSelection>();
    ASSERT_NE(modes, nullptr);
    // An odd stored mode must still end in one real mode with a single highlight, so the screen
    // never opens with nothing selected.
    EXPECT_GE(modes->selectedMode, 1);
    EXPECT_LE(modes->selectedMode, 3);
    EXPECT_EQ(Shown(modes->Highlightsprite), 1);

    // Level selection is opened once per mode, with the mode set before each load. Open's own
    // assert is the only check, so what matters is that the screen comes up with odd values under
    // every level key.
    for (int mode = 1; mode <= 3; ++mode) {
        SelectionRecord::modeNumber = mode;
        Open(SceneNames::kLevelSelection);
    }

    // The level HUD, as the level scene wires it, without the city around it.
    GameObject* controllers = Create("GameManager");
    // The object stays inactive: the HUD needs a GameManager to be wired to, not a game in
    // progress.
    controllers->SetActive(false);
    auto* gm = controllers->AddComponent<GameManager>();
    GameObject* hud = Create("UIManager");
    UIManager* ui = nullptr;
    {
        // The scope covers both adding UIManager and wiring the HUD, and its block closes before
        // the next frame runs. That is why ui is declared outside it.
        Engine::BuildScope scope(*engine);
        ui = hud->AddComponent<UIManager>();
        GamePlayHud::Build(scene(), *gm, *ui, 1, 1);
    }
    Frames(1);
    EXPECT_EQ(ui->Name->text, name);
    EXPECT_EQ(ui->InGamePoints->text, std::to_string(P::Coins()));
    EXPECT_EQ(Shown(ui->Pictureofscorepnl), 1);
}

INSTANTIATE_TEST_SUITE_P(OddValues, StoredValuesScreenTest, testing::ValuesIn(OddValues()),
                         [](const testing::TestParamInfo<Odd>& info) {
                             // Names each case after its label, so a failure reads as IntMin or
                             // FiveMegabytes instead of a bare index.
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace titan::test
