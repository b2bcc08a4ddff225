/*
 * Checks which objects LevelStats switches on when a layout starts, and which robot parts its
 * static helper shows for a robot index. The tests share one pattern: Hidden makes a list of
 * inactive objects, the code under test runs, and Active turns the list into a set of the indexes
 * that are now on. Comparing whole sets catches an entry that is wrongly shown as well as one that
 * is missing. Wins are read from the stored preferences, so these are cleared before and after
 * each test.
 */
#include "play/LevelStats.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "play/LevelStatsscorpian.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

class LevelStatsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        EngineFixture::TearDown();
    }
    // The objects start inactive, so an index that Active reports later was switched on by the
    // test or the code it calls. The list keeps creation order, which makes the number in the name
    // equal to the index.
    std::vector<Ref<GameObject>> Hidden(const std::string& prefix, size_t count) {
        std::vector<Ref<GameObject>> list;
        for (size_t i = 0; i < count; ++i) {
            GameObject* o = Create(prefix + std::to_string(i));
            o->SetActive(false);
            list.emplace_back(o);
        }
        return list;
    }
    static std::set<size_t> Active(const std::vector<Ref<GameObject>>& list) {
        std::set<size_t> on;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) on.insert(i);
        return on;
    }
};

TEST_F(LevelStatsTest, StartShowsObjtoenableAndTheShowcaseOfWonLevels) {
    auto* stats = Create("Layout")->AddComponent<LevelStats>();
    stats->Objtoenable = Hidden("Prop", 2);
    stats->LevelUnlockedData = Hidden("Showcase", LevelStats::kUnlockedDataCount);
    Prefs::SetInt("lv2", 1);
    Prefs::SetInt("lv5", 1);
    Prefs::SetInt("lv9", 1);
    Prefs::SetInt("lv10", 2);  // only exactly 1 counts as won
    // The lists and preferences are filled before the first frame runs, because the layout reads
    // them when it starts.
    Frames(2);
    EXPECT_EQ(Active(stats->Objtoenable), (std::set<size_t>{0, 1}));
    // Levels 2, 5 and 9 are stored as won and together account for these nine entries. Level 10
    // holds 2 rather than 1, so it must add nothing.
    EXPECT_EQ(Active(stats->LevelUnlockedData), (std::set<size_t>{1, 2, 6, 7, 8, 9, 10, 11, 18}));
}

// With levels 1 to 10 all won, the showcase rules ask for indexes well past the three entries
// present. Those must be skipped, while entries 0, 1 and 2 still come on.
TEST_F(LevelStatsTest, ShortShowcaseListsAreSafe) {
    auto* stats = Create("Layout")->AddComponent<LevelStats>();
    stats->LevelUnlockedData = Hidden("Showcase", 3);
    for (int level = 1; level <= 10; ++level)
        Prefs::SetInt("lv" + std::to_string(level), 1);
    Frames(2);
    EXPECT_EQ(Active(stats->LevelUnlockedData), (std::set<size_t>{0, 1, 2}));
}

TEST_F(LevelStatsTest, RobotPartsPerRobotIndex) {
    // Indexed by robot: robot 0 shows parts 0 and 3, robot 1 shows 1, 2 and 4, and robot 2 shows
    // 0, 1, 2 and 5.
    const std::set<size_t> shown[] = {{0, 3}, {1, 2, 4}, {0, 1, 2, 5}};
    for (int robot = 0; robot < 3; ++robot) {
        auto parts = Hidden("Part" + std::to_string(robot) + "_", LevelStats::kRobotPartCount);
        LevelStats::ShowRobotParts(parts, robot);
        EXPECT_EQ(Active(parts), shown[robot]) << robot;
    }
    // Any other robot keeps what the layout set.
    auto parts = Hidden("Other", LevelStats::kRobotPartCount);
    // One part is switched on beforehand so the test can tell "left alone" from "all switched
    // off"; with robots 3 and -1 the set must still be exactly {4}.
    parts[4]->SetActive(true);
    LevelStats::ShowRobotParts(parts, 3);
    LevelStats::ShowRobotParts(parts, -1);
    EXPECT_EQ(Active(parts), (std::set<size_t>{4}));
    // Robot 1 is valid, so the empty result comes from the part index: 6 is one past the highest
    // part used above.
    EXPECT_EQ(LevelStats::RobotPartShown(1, 6), std::nullopt);
}

}  // namespace
}  // namespace titan
