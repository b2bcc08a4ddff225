/*
 * Holds the kill goals to a table of mode, level and goal. The IsReached() checks are worked out
 * from the same rows, so both functions answer to one set of numbers. A second test fixes the
 * Creeper level at which the descriptor type changes.
 */
#include "play/KillGoals.h"

#include <gtest/gtest.h>

#include <optional>

#include "play/LevelData.h"

namespace titan {
namespace {

constexpr int kCareer = KillGoals::kCareerMode;
constexpr int kCreeper = KillGoals::kCreeperMode;
constexpr int kScorpian = KillGoals::kScorpianMode;

// An empty goal means there is nothing to reach: levels outside 1 to 100, the Scorpian mode, and
// modes such as 0 and 4. Creeper goals do not rise steadily: level 7 asks for 5 kills, level 8 for
// 4, level 9 for 3.
TEST(KillGoals, GoalTable) {
    struct Row {
        int mode;
        int level;
        std::optional<int> goal;
    };
    // Every band edge of both tables, plus the levels that have no goal.
    const Row rows[] = {
        {kCareer, 1, 3},     {kCareer, 10, 3},   {kCareer, 11, 4},    {kCareer, 13, 4},   {kCareer, 14, 5},
        {kCareer, 15, 5},    {kCareer, 16, 6},   {kCareer, 17, 6},    {kCareer, 18, 7},   {kCareer, 20, 7},
        {kCareer, 21, 10},   {kCareer, 23, 10},  {kCareer, 24, 11},   {kCareer, 26, 11},  {kCareer, 27, 12},
        {kCareer, 31, 12},   {kCareer, 32, 13},  {kCareer, 35, 13},   {kCareer, 36, 14},  {kCareer, 40, 14},
        {kCareer, 41, 15},   {kCareer, 100, 15}, {kCreeper, 1, 3},    {kCreeper, 2, 3},   {kCreeper, 3, 4},
        {kCreeper, 4, 3},    {kCreeper, 6, 3},   {kCreeper, 7, 5},    {kCreeper, 8, 4},   {kCreeper, 9, 3},
        {kCreeper, 10, 4},   {kCreeper, 11, 5},  {kCreeper, 12, 6},   {kCreeper, 13, 7},  {kCreeper, 14, 5},
        {kCreeper, 15, 5},   {kCreeper, 16, 8},  {kCreeper, 17, 7},   {kCreeper, 18, 3},  {kCreeper, 19, 6},
        {kCreeper, 20, 8},   {kCreeper, 21, 8},  {kCreeper, 22, 9},   {kCreeper, 25, 9},  {kCreeper, 26, 10},
        {kCreeper, 30, 10},  {kCreeper, 31, 11}, {kCreeper, 35, 11},  {kCreeper, 36, 12}, {kCreeper, 40, 12},
        {kCreeper, 41, 13},  {kCreeper, 45, 13}, {kCreeper, 46, 14},  {kCreeper, 50, 14}, {kCreeper, 51, 15},
        {kCreeper, 100, 15}, {kCareer, 0, {}},   {kCareer, 101, {}},  {kCreeper, 0, {}},  {kCreeper, 101, {}},
        {kCareer, -5, {}},   {kScorpian, 1, {}}, {kScorpian, 50, {}}, {0, 1, {}},         {4, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " level " << row.level);
        EXPECT_EQ(KillGoals::Goal(row.mode, row.level), row.goal);
        if (row.goal) {
            // One kill short, exactly there, one over: Career level 11, with a goal of 4, is tried
            // with 3, 4 and 5.
            EXPECT_FALSE(KillGoals::IsReached(row.mode, row.level, *row.goal - 1));
            EXPECT_TRUE(KillGoals::IsReached(row.mode, row.level, *row.goal));
            EXPECT_TRUE(KillGoals::IsReached(row.mode, row.level, *row.goal + 1));  // kills beyond the goal
        } else {
            // Without a goal even a large count must not win the level.
            EXPECT_FALSE(KillGoals::IsReached(row.mode, row.level, 1000));
        }
    }
}

TEST(KillGoals, CreeperDescriptorChangesAfterLevel20) {
    using D = LevelData::CreeperDescriptor;
    // Levels 20 and 21 are the two sides of the change; 1 and 100 are the ends of the range.
    EXPECT_EQ(LevelData::CreeperDescriptorFor(1), D::CreeperRobotActive);
    EXPECT_EQ(LevelData::CreeperDescriptorFor(20), D::CreeperRobotActive);
    EXPECT_EQ(LevelData::CreeperDescriptorFor(21), D::LevelStats);
    EXPECT_EQ(LevelData::CreeperDescriptorFor(100), D::LevelStats);
}

}  // namespace
}  // namespace titan
