/*
 * Pins down how raw integers in Prefs become progress: which key a level uses, how many levels
 * count as done, and which levels, modes and items are open or owned. Each test begins with empty
 * Prefs, writes either through ProgressStore or straight to a key, and reads the outcome back
 * through ProgressStore.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "frontend/ProgressStore.h"

namespace titan::test {
namespace {

class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Reset(); }
    void TearDown() override { Prefs::Reset(); }
    using P = ProgressStore;
};

TEST_F(ProgressStoreTest, FreshStoreDefaults) {
    EXPECT_EQ(Prefs::GetInt(P::kCashReward, 0), 0);
    EXPECT_EQ(Prefs::GetString(P::kName, P::kDefaultName), "PlayerName");
    EXPECT_EQ(Prefs::GetInt(P::kModeSelected, P::kDefaultModeSelected), 1);
    for (int mode = 1; mode <= 3; ++mode) {
        EXPECT_EQ(P::CompletedCount(mode), 0);
        EXPECT_TRUE(P::IsLevelPlayable(mode, 1));
        EXPECT_FALSE(P::IsLevelPlayable(mode, 2));
    }
    EXPECT_TRUE(P::IsModeAvailable(1));
    EXPECT_FALSE(P::IsModeAvailable(2));
    EXPECT_FALSE(P::IsModeAvailable(3));
    EXPECT_FALSE(P::IsOwned(P::kRobot1));
}

TEST_F(ProgressStoreTest, CompletionKeysPerModeAndOutOfRange) {
    // The mode picks the prefix and the level is appended, so (3, 100) gives lvlS100. A mode
    // outside 1 to 3 or a level outside 1 to 100 gives an empty key, and WriteCompletion then
    // reports false.
    struct Case {
        int mode, level;
        const char* key;
    } cases[] = {{1, 7, "lv7"}, {1, 100, "lv100"}, {2, 10, "lvl10"}, {3, 1, "lvlS1"}, {3, 100, "lvlS100"},
                 {0, 5, ""},    {4, 5, ""},        {1, 0, ""},       {1, 101, ""},    {2, -3, ""}};
    for (const auto& c : cases) {
        Prefs::Reset();
        EXPECT_EQ(P::CompletionKey(c.mode, c.level), c.key) << c.mode << "/" << c.level;
        EXPECT_EQ(P::WriteCompletion(c.mode, c.level), *c.key != '\0');
        if (*c.key) {
            EXPECT_EQ(Prefs::GetInt(c.key, 0), 1);
        }
    }
    // Power keys count from zero while levels count from one.
    EXPECT_EQ(P::PowerKey(1), "Power0");
    EXPECT_EQ(P::PowerKey(10), "Power9");
}

TEST_F(ProgressStoreTest, CareerCountStopsAt99WhileOtherModesReach100) {
    // Both modes get all 100 completions, so the 99 for career comes from the counting and not
    // from a missing key.
    for (int level = 1; level <= 100; ++level) {
        P::WriteCompletion(1, level);
        P::WriteCompletion(2, level);
    }
    EXPECT_EQ(P::CompletedCount(1), 99);
    EXPECT_EQ(P::CompletedCount(2), 100);
    // Winning again changes nothing.
    P::WriteCompletion(2, 100);
    EXPECT_EQ(P::CompletedCount(2), 100);
    EXPECT_TRUE(P::IsLevelPlayable(1, 100));
}

TEST_F(ProgressStoreTest, UnlocksTestExactValuesAndTheModeKeysThemselves) {
    Prefs::SetInt("lv10", 1);  // alone, without lv1 to lv9
    EXPECT_TRUE(P::IsModeAvailable(2));
    EXPECT_FALSE(P::IsModeAvailable(3));
    EXPECT_TRUE(P::IsLevelPlayable(1, 11));
    // A level depends on the one just before it: lv10 opens level 11, but level 10 stays shut
    // because lv9 is missing.
    EXPECT_FALSE(P::IsLevelPlayable(1, 10));
    EXPECT_EQ(P::CompletedCount(1), 1);
    Prefs::SetInt("lv3", 2);  // only exactly 1 counts as completed
    EXPECT_EQ(P::CompletedCount(1), 1);
    EXPECT_FALSE(P::IsLevelPlayable(1, 4));
    Prefs::SetInt("lv20", 5);  // mode keys only need to be non-zero
    EXPECT_TRUE(P::IsModeAvailable(3));
    Prefs::SetInt(std::string(P::kRobot1), 2);
    EXPECT_FALSE(P::IsOwned(P::kRobot1)) << "ownership is exactly 1";
}

}  // namespace
}  // namespace titan::test
