#include "app/SoakRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/services/Analytics.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

TEST(SoakRunnerChoiceTest, WalksAllModesAndLevelsInTurn) {
    struct Case {
        int64_t index;
        int mode, level, style;
    } cases[] = {
        {0, 1, 1, 0},     {1, 2, 1, 0},     {2, 3, 1, 0},   {3, 1, 2, 1},   {8, 3, 3, 2},
        {297, 1, 100, 0}, {299, 3, 100, 0}, {300, 1, 1, 1}, {301, 2, 1, 1},
    };
    for (const Case& c : cases) {
        const SoakRunner::LevelChoice got = SoakRunner::Choice(c.index);
        EXPECT_EQ(got.mode, c.mode) << c.index;
        EXPECT_EQ(got.level, c.level) << c.index;
        EXPECT_EQ(got.style, c.style) << c.index;
    }
}

TEST(SoakRunnerGrowthTest, MeasuresFromMinuteTenOrTheFirstMinuteOfAShortRun) {
    using S = SoakRunner::Sample;
    // Minutes are read a little after each mark.
    const std::vector<S> hour = {{0, 0, 40},        {1.01, 100, 100},  {9.01, 800, 108},
                                 {10.02, 900, 110}, {11.01, 990, 111}, {60.01, 5000, 115.5}};
    EXPECT_DOUBLE_EQ(SoakRunner::SettledMinute(hour), 10.0);
    EXPECT_NEAR(SoakRunner::GrowthPercent(hour, 10.0), 5.0, 1e-9);
    const std::vector<S> shortRun = {{0, 0, 40}, {1, 100, 100}, {2, 200, 102}};
    EXPECT_DOUBLE_EQ(SoakRunner::SettledMinute(shortRun), 1.0);
    EXPECT_NEAR(SoakRunner::GrowthPercent(shortRun, 1.0), 2.0, 1e-9);
    const std::vector<S> instant = {{0, 0, 40}};
    EXPECT_DOUBLE_EQ(SoakRunner::GrowthPercent(instant, SoakRunner::SettledMinute(instant)), 0.0);
    EXPECT_DOUBLE_EQ(SoakRunner::GrowthPercent({}, 10.0), 0.0);
}

class SoakRunnerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ContentRegistry::RegisterAll();
    }
};

// A run plays real levels of every mode, one after the other in the same engine, with the menus
// between every ten, and reports.
TEST_F(SoakRunnerTest, PlaysLevelsOfEveryModeAndPrintsTheFigures) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(SoakRunner::Run(*engine, 60.0, out, SoakRunner::kLevelsPerMenuVisit), 0);
    std::rewind(out);
    std::string text;
    for (int ch; (ch = std::fgetc(out)) != EOF;)
        text.push_back(static_cast<char>(ch));
    std::fclose(out);

    EXPECT_NE(text.find("soak: minute"), std::string::npos) << text;
    EXPECT_NE(text.find("soak: 10 levels in "), std::string::npos) << text;
    EXPECT_NE(text.find("% from minute"), std::string::npos) << text;
    // Each level's scene was built and started: levels 1 to 3 in the three modes, then, after the
    // menus, Career level 4.
    std::vector<std::string> started;
    for (const AnalyticsEvent& e : Analytics::Events())
        if (e.text.ends_with("Started")) started.push_back(e.text);
    EXPECT_EQ(started,
              (std::vector<std::string>{
                  "Level 2Started", "Level 2Started", "Level 2Started", "Level 3Started", "Level 3Started",
                  "Level 3Started", "Level 4Started", "Level 4Started", "Level 4Started", "Level 5Started"}));
    EXPECT_EQ(SelectionRecord::modeNumber, 1);
    EXPECT_EQ(GameManager::instance.get(), nullptr);  // measured in the empty scene, after the level
    EXPECT_GT(SoakRunner::ResidentMb(), 0.0);
}

}  // namespace
}  // namespace titan::test
