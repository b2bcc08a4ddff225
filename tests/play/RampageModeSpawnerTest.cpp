#include "play/RampageModeSpawner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ClassWideReset.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SelectionRecord.h"
#include "play/RampageModeSpawner1.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"
#include "world/DeathEvents.h"

namespace titan {
namespace {

// One string is both the template key and the object name, so a spawned copy can be recognised by
// this name followed by "(Clone)".
std::string StandIn(int kind) {
    return "SpawnerTestRobot" + std::to_string(kind);
}

// A spawner alone on an object, with stand-in robots and three points per kind; the level and
// mode come from the selection record, as in the level scene before GameManager exists.
class RampageModeSpawnerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Static state outlives a single test, so it is reset before each test as well as after
        // it.
        ClassWideReset::ResetAll();
        Prefs::Reset();
        Analytics::ClearEvents();
        // The loop runs to the kind count of the ten-kind spawner, the larger of the two, so both
        // variants find a template for each of their kinds. The lambda copies k because it runs at
        // spawn time, long after the loop variable is gone.
        for (int k = 1; k <= RampageModeSpawner1::kKinds; ++k)
            ObjectTemplates::Register(StandIn(k), [k](Scene& scene, Transform* parent) {
                return scene.CreateObject(StandIn(k), parent);
            });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        // Select writes modeNumber straight into this static record, so without the reset the mode
        // would carry over into the next test.
        SelectionRecord::Reset();
        Prefs::Reset();
    }
    // Puts the mode in the static record and the level in a list component that the static
    // instance points to. The instance is assigned by hand, so the level can be read without
    // relying on the component's own start-up.
    void Select(int mode, int level) {
        SelectionRecord::modeNumber = mode;
        GameObject* record = Create("Record");
        record->SetActive(false);
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
    }
    // The spawner on a switched-off object; `Enable` switches it on as the level controller does.
    template <class S>
    S* Make(int level, int maxEnemies, const std::vector<int>& startWave) {
        GameObject* o = Create("Spawner");
        // Switched off before the component is added, so the tables below can be filled, and
        // changed further by a test, before the spawner starts.
        o->SetActive(false);
        auto* s = o->AddComponent<S>();
        for (int k = 1; k <= S::kKinds; ++k) {
            s->robots.push_back(StandIn(k));
            for (int i = 0; i < 3; ++i) {
                GameObject* p = Create("Point " + std::to_string(k) + "." + std::to_string(i));
                // The x coordinate encodes the kind (kind 6 stands at 60) and z the point (0, 5 or
                // 10), so a test can tell from x alone whose point a robot was placed on.
                p->transform()->SetPosition({10.0f * k, 0.0f, 5.0f * i});
                s->spawnPoints(k).emplace_back(p->transform());
            }
            // The count tables hold one entry per level and are indexed by level minus one: level
            // 12 reads entry 11. Entries of other levels stay 0.
            s->RobotNo(k).assign(100, 0);
            // A start wave may be shorter than the number of kinds; the kinds it leaves out keep
            // 0, and {} means no start wave at all.
            if (static_cast<size_t>(k - 1) < startWave.size())
                s->RobotNo(k)[static_cast<size_t>(level - 1)] = startWave[static_cast<size_t>(k - 1)];
        }
        s->maxEnemies.assign(100, 0);
        s->maxEnemies[static_cast<size_t>(level - 1)] = maxEnemies;
        return s;
    }
    // The frame after switching on lets the start wave appear before the test looks at the counts.
    void Enable(Component* s) {
        s->gameObject()->SetActive(true);
        Frames(1);
    }
    // Counts the listed robots of one kind by name. An empty reference stops at the first half of
    // the condition, so its name is never read.
    template <class S>
    static int CountKind(const S& s, int kind) {
        int n = 0;
        for (const Ref<GameObject>& o : s.enemyList)
            n += o && o->name() == StandIn(kind) + "(Clone)";
        return n;
    }
};

// Deaths of soldiers and robots alike are replaced until the spawned count reaches the maximum.
TEST_F(RampageModeSpawnerTest, MaximumStopsReplacementsInBothVariants) {
    struct Case {
        // The expected count follows from the other numbers: deaths add to the start wave up to
        // the maximum, and a larger start wave is kept. With start 5, maximum 8 and 6 deaths,
        // three deaths are replaced and three are not, giving 8; with start 5 and maximum 3 it
        // stays 5.
        int mode, start, max, deaths, spawned;
        const char* why;
    };
    const Case cases[] = {
        {1, 5, 8, 6, 8, "three replacements, then none"},
        {1, 5, 5, 2, 5, "a start wave at the maximum is not replaced"},
        {1, 5, 3, 4, 5, "a start wave past the maximum stops too"},
        {1, 0, 2, 3, 2, "an empty start wave still fills up to the maximum"},
        {3, 5, 6, 3, 6, "the ten-kind spawner keeps the maximum in Scorpian mode"},
    };
    for (const Case& c : cases) {
        for (bool tenKinds : {false, true}) {
            if (c.mode != 1 && !tenKinds) continue;  // the eight-kind spawner plays Scorpian on points
            SCOPED_TRACE(std::string(c.why) + (tenKinds ? " (ten kinds)" : " (eight kinds)"));
            // Several spawners live one after another inside this single test, so the reset that
            // SetUp does once is repeated for each run.
            ClassWideReset::ResetAll();
            Select(c.mode, 12);
            const std::vector<int> wave = {c.start, 0, 0, 0, 0, 0, 0, 0};
            // The two spawner types need a common base pointer for the conditional expression, so
            // later reads cast back according to tenKinds.
            Component* s = tenKinds ? static_cast<Component*>(Make<RampageModeSpawner1>(12, c.max, wave))
                                    : Make<RampageModeSpawner>(12, c.max, wave);
            // Five of kind 1 need five points.
            for (int i = 3; i < 5; ++i) {
                GameObject* p = Create("Extra");
                if (tenKinds)
                    static_cast<RampageModeSpawner1*>(s)->spawnPoints1.emplace_back(p->transform());
                else
                    static_cast<RampageModeSpawner*>(s)->spawnPoints1.emplace_back(p->transform());
            }
            Enable(s);
            // Even turns use one event and odd turns the other, so both have to lead to
            // replacements and share one count. Id 1 stands for kind 2, which has its three points
            // from Make.
            for (int i = 0; i < c.deaths; ++i)
                (i % 2 ? DeathEvents::enemyDeath1 : DeathEvents::enemyDeath).Raise(1);
            const int spawned = tenKinds ? static_cast<RampageModeSpawner1*>(s)->enemiesSpawned
                                         : static_cast<RampageModeSpawner*>(s)->enemiesSpawned;
            // Only events are raised and no robot is really destroyed, so the list must be as long
            // as the spawned count.
            const size_t listed = tenKinds ? static_cast<RampageModeSpawner1*>(s)->enemyList.size()
                                           : static_cast<RampageModeSpawner*>(s)->enemyList.size();
            EXPECT_EQ(spawned, c.spawned);
            EXPECT_EQ(listed, static_cast<size_t>(c.spawned));
            // The old spawner is destroyed and a frame is run, so that it does not hear the deaths
            // of the next case.
            Object::Destroy(s->gameObject());
            Frames(1);
        }
    }
}

TEST_F(RampageModeSpawnerTest, ReplacementIsOfTheDeadKindAtOneOfItsPoints) {
    Select(1, 12);
    // With no start wave, the first entry of the list can only be the replacement.
    auto* s = Make<RampageModeSpawner>(12, 10, {});
    Enable(s);
    DeathEvents::enemyDeath1.Raise(5);  // id 5: kind 6
    ASSERT_EQ(s->enemyList.size(), 1u);
    GameObject* robot = s->enemyList[0].get();
    EXPECT_EQ(robot->name(), StandIn(6) + "(Clone)");
    // Which of the three points is drawn is random, but they all share x = 60; z is therefore not
    // checked.
    EXPECT_FLOAT_EQ(robot->transform()->position().x, 60.0f);
    // Ids beyond the kinds (the placed soldiers count from 100) are not replaced.
    DeathEvents::enemyDeath.Raise(8);
    DeathEvents::enemyDeath.Raise(100);
    DeathEvents::enemyDeath.Raise(-1);
    // Still just the one replacement: id 8 would be kind 9, one past the last of the eight, and id
    // -1 would be kind 0.
    EXPECT_EQ(s->enemiesSpawned, 1);
}

TEST_F(RampageModeSpawnerTest, ScorpianTargetWinsAfterHalfASecondAndSpawnsNothing) {
    Select(3, 7);
    GameObject* hud = Create("HUD");
    auto* ui = hud->AddComponent<UIManager>();
    GameObject* won = Create("gameWinScreen");
    won->SetActive(false);
    ui->gameWinScreen = Ref<GameObject>(won);
    // The enemy maximum is 0 here, yet a death below the target is still replaced, which shows
    // that this mode is limited by points and not by the maximum.
    auto* s = Make<RampageModeSpawner>(7, 0, {1});
    s->FreeModepoints.assign(100, 0);
    // Entry 6 belongs to level 7.
    s->FreeModepoints[6] = 1000;
    Enable(s);
    ASSERT_EQ(s->enemiesSpawned, 1);
    ui->currentPoints = 999;
    DeathEvents::enemyDeath1.Raise(0);
    EXPECT_EQ(s->enemiesSpawned, 2) << "below the target the wave goes on";
    // A full second without a win shows that 999 points started no delayed win, so the later one
    // comes from reaching exactly 1000.
    Seconds(1.0f);
    EXPECT_FALSE(won->activeSelf());
    ui->currentPoints = 1000;
    DeathEvents::enemyDeath1.Raise(0);
    EXPECT_EQ(s->enemiesSpawned, 2) << "the winning death is not replaced";
    // The two steps bracket the delay: nothing at 0.45 s, the won screen by 0.55 s.
    Seconds(0.45f);
    EXPECT_FALSE(won->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(won->activeSelf());
    EXPECT_TRUE(ui->resultStatus);
}

TEST_F(RampageModeSpawnerTest, ScorpianShowsTheTargetAndOverridesLevels4And10) {
    struct Case {
        // The first two rows are the overridden entries. The third keeps the level but changes the
        // mode, and the fourth keeps the mode but changes the level; both must leave the editor's
        // count of 3 alone.
        int mode, level, kind, editor, expected;
    };
    // The editor's counts for the overridden entry are 3; Scorpian levels 4 and 10 meet exactly one.
    for (Case c : {Case{3, 4, 4, 3, 1}, Case{3, 10, 8, 3, 1}, Case{1, 4, 4, 3, 3}, Case{3, 5, 4, 3, 3}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        ClassWideReset::ResetAll();
        Select(c.mode, c.level);
        std::vector<int> wave(8, 0);
        wave[static_cast<size_t>(c.kind - 1)] = c.editor;
        auto* s = Make<RampageModeSpawner>(c.level, 0, wave);
        // All levels get the same target, so the label reads the same whichever level is selected.
        s->FreeModepoints.assign(100, 2500);
        GameObject* label = Create("pointsforwin");
        s->pointsforwin = Ref<Text>(label->AddComponent<Text>());
        Enable(s);
        EXPECT_EQ(CountKind(*s, c.kind), c.expected);
        EXPECT_EQ(s->pointsforwin->text, c.mode == 3 ? "/2500" : "");
        EXPECT_TRUE(Log::Contains("SpawningOK"));
        Object::Destroy(s->gameObject());
        Frames(1);
    }
}

TEST_F(RampageModeSpawnerTest, DrawNeverRepeatsTheLastNumberAcrossLists) {
    int last = -1;
    // Each size is at least 2, so a number other than the last one always exists. The sizes change
    // from draw to draw because lists of different lengths share one remembered number.
    const int sizes[] = {2, 3, 8, 2, 2, 5};
    for (int i = 0; i < 300; ++i) {
        const int r = RampageModeSpawner::generateRandomNumber(0, sizes[i % 6]);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, sizes[i % 6]);
        ASSERT_NE(r, last) << "draw " << i;
        last = r;
    }
    EXPECT_EQ(RampageModeSpawner::lastRandomNumber, last);
    EXPECT_TRUE(Log::Contains("result:::"));
    EXPECT_TRUE(Log::Contains("resultrepeat::"));
    EXPECT_TRUE(Log::Contains("resultnotrepeat::"));
}

// With one point, or none, the only number may be the last one: the draw takes it, never loops.
TEST_F(RampageModeSpawnerTest, DrawOverOneNumberTakesTheRepeat) {
    RampageModeSpawner::lastRandomNumber = 0;
    EXPECT_EQ(RampageModeSpawner::generateRandomNumber(0, 1), 0);
    // An empty range also gives 0, which is no valid index into an empty list, so a caller has to
    // check for emptiness itself.
    EXPECT_EQ(RampageModeSpawner::generateRandomNumber(0, 0), 0);
    RampageModeSpawner::lastRandomNumber = 4;
    EXPECT_EQ(RampageModeSpawner::generateRandomNumber(0, 1), 0) << "a single number that is not the last";
    Select(1, 12);
    auto* s = Make<RampageModeSpawner>(12, 10, {});
    // Id 2 stands for kind 3, left with a single point, and id 3 for kind 4, left with none.
    s->spawnPoints3.resize(1);
    s->spawnPoints4.clear();
    Enable(s);
    DeathEvents::enemyDeath.Raise(3);  // kind 4 has no point: skipped, not crashed
    EXPECT_EQ(s->enemiesSpawned, 0);
    DeathEvents::enemyDeath.Raise(2);
    EXPECT_EQ(s->enemiesSpawned, 1);
}

TEST_F(RampageModeSpawnerTest, ListensOnlyWhileEnabled) {
    Select(1, 12);
    auto* s = Make<RampageModeSpawner>(12, 10, {});
    auto* s1 = Make<RampageModeSpawner1>(12, 10, {});
    EXPECT_EQ(DeathEvents::enemyDeath.subscriberCount(), 0u);
    Enable(s);
    Enable(s1);
    // One subscription per spawner on each of the two events; while both were switched off there
    // were none.
    EXPECT_EQ(DeathEvents::enemyDeath.subscriberCount(), 2u);
    EXPECT_EQ(DeathEvents::enemyDeath1.subscriberCount(), 2u);
    s->gameObject()->SetActive(false);
    s1->gameObject()->SetActive(false);
    DeathEvents::enemyDeath.Raise(0);
    DeathEvents::enemyDeath1.Raise(0);
    EXPECT_EQ(s->enemiesSpawned + s1->enemiesSpawned, 0);
    EXPECT_EQ(DeathEvents::enemyDeath1.subscriberCount(), 0u);
    Enable(s);
    DeathEvents::enemyDeath1.Raise(0);
    EXPECT_EQ(s->enemiesSpawned, 1) << "switched on again it listens again, with no second start wave";
}

TEST_F(RampageModeSpawnerTest, MissingTemplateIsLoggedAndSkipped) {
    Select(1, 12);
    // The ninth entry starts one robot of kind 9, which only the ten-kind spawner has; kind 1 is
    // the one whose template will be missing.
    auto* s = Make<RampageModeSpawner1>(12, 10, {1, 0, 0, 0, 0, 0, 0, 0, 1});
    s->robots[0] = "NoSuchRobot";
    Enable(s);
    EXPECT_TRUE(Log::Contains("no template \"NoSuchRobot\""));
    // Kind 9 starts on the first point of kind 8.
    ASSERT_EQ(s->enemyList.size(), 1u);
    EXPECT_EQ(s->enemyList[0]->name(), StandIn(9) + "(Clone)");
    // 80 is ten times 8, the x of kind 8's points.
    EXPECT_FLOAT_EQ(s->enemyList[0]->transform()->position().x, 80.0f);
}

}  // namespace
}  // namespace titan
