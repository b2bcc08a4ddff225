#include "content/actors/SoldierLevels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/Enemy_Controller.h"
#include "actors/SoldierFixture.h"
#include "actors/SoldierSquad.h"
#include "content/actors/SoldierPlacement.h"
#include "world/WorldLayers.h"

namespace titan::test {
namespace {

TEST(SoldierLevelsTest, MalformedEntriesAreRejectedNamingFileAndEntry) {
    const std::string places = R"("places": [[5, 5]])";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"{", "soldiers.json: not valid JSON"},
        {"[]", "soldiers.json: top level: must be an object"},
        {R"({"bands": []})", "soldiers.json: places: must be a non-empty list"},
        {R"({"places": [[1]], "bands": []})", "soldiers.json: places[0]: must be [x, z]"},
        {"{" + places + R"(, "bands": [{"levels": [1], "rifleman": 2}]})",
         "soldiers.json: bands[0]: \"levels\""},
        {"{" + places + R"(, "bands": [{"levels": [3, 1], "rifleman": 2}]})",
         "bands[0]: \"levels\" must run upwards"},
        {"{" + places + R"(, "bands": [{"levels": [1, 101], "rifleman": 2}]})",
         "bands[0]: \"levels\" must run upwards"},
        {"{" + places + R"(, "bands": [{"levels": [1, 2], "rifleman": -1}]})",
         "bands[0]: \"rifleman\" must be"},
        {"{" + places + R"(, "bands": [{"levels": [1, 2], "rifleman": 1.5}]})",
         "bands[0]: \"rifleman\" must be"},
        {"{" + places + R"(, "bands": [{"levels": [1, 2]}]})", "bands[0]: a band needs at least one soldier"},
        {"{" + places + R"(, "bands": [{"levels": [1, 2], "rifleman": 1, "range2": 5}]})",
         "bands[0]: \"range2\""},
        {"{" + places + R"(, "bands": [{"levels": [1, 2], "rifleman": 1, "Walk_Time": "x"}]})",
         "bands[0]: \"Walk_Time\""},
        {"{" + places + R"(, "bands": [{"levels": [1, 2], "rifleman": 1, "patrolling": 2}]})",
         "bands[0]: \"patrolling\""},
        {"{" + places + R"(, "bands": [{"levels": [1, 2], "rifleman": 1, "colour": 2}]})",
         "bands[0]: unknown key \"colour\""},
        {"{" + places + R"(, "bands": [{"levels": [1, 5], "rifleman": 1}, {"levels": [5, 6], "gunner": 1}]})",
         "bands[1]: levels overlap bands[0]"},
        {"{" + places + R"(, "bands": [7]})", "bands[0]: must be an object"},
    };
    for (const Case& k : cases) {
        SoldierLevels::Loaded loaded = SoldierLevels::Parse(k.text, "soldiers.json");
        EXPECT_FALSE(loaded.table) << k.text;
        EXPECT_NE(loaded.error.find(k.message), std::string::npos) << loaded.error << "\n  for " << k.text;
        EXPECT_EQ(loaded.error.rfind("soldiers.json: ", 0), 0u) << loaded.error;
    }
}

TEST(SoldierLevelsTest, MissingFileIsAMessageNotACrash) {
    SoldierLevels::Loaded loaded = SoldierLevels::Load("/nonexistent/soldiers.json");
    EXPECT_FALSE(loaded.table);
    EXPECT_NE(loaded.error.find("/nonexistent/soldiers.json"), std::string::npos);
}

TEST(SoldierLevelsTest, TheGameTableCoversEveryLevelAndGrowsWithIt) {
    SoldierLevels::Loaded loaded = SoldierLevels::Load(SoldierLevels::DefaultFile());
    ASSERT_TRUE(loaded.table) << loaded.error;
    int previous = 0;
    for (int level = 1; level <= SoldierLevels::kMaxLevel; ++level) {
        const SoldierLevels::Band* band = loaded.table->For(level);
        ASSERT_NE(band, nullptr) << "level " << level;
        const int count = band->rifleman + band->gunner;
        EXPECT_GE(count, previous) << "level " << level;
        EXPECT_GE(count, 3) << "level " << level << " needs enough soldiers for its kill goal";
        previous = count;
    }
    EXPECT_EQ(loaded.table->For(0), nullptr);
}

class SoldierPlacementTest : public SoldierFixture {};

TEST_F(SoldierPlacementTest, PlacesTheBandsSoldiersNearTheLevelsCityPosition) {
    Yard(200.0f);
    SoldierLevels::Loaded loaded = SoldierLevels::Parse(
        R"({"places": [[10, 0], [0, 10]], "bands": [{"levels": [1, 1], "rifleman": 2, "gunner": 1,
            "destroyPoints": 70, "gunnerPoints": 90, "range2": 33, "Walk_Time": 2, "patrolling": 1},
            {"levels": [2, 100], "rifleman": 9}]})",
        "test.json");
    ASSERT_TRUE(loaded.table) << loaded.error;
    const std::vector<Vector3> anchors = {{20, 0, 20}, {-40, 0, -40}};
    std::vector<GameObject*> placed = SoldierPlacement::Place(scene(), 1, anchors, *loaded.table);
    ASSERT_EQ(placed.size(), 3u);
    for (GameObject* s : placed) {
        EXPECT_TRUE(s->CompareTag("Enemy"));
        EXPECT_LT(glm::length(s->transform()->position() - anchors[0]), 20.0f);
    }
    auto* first = placed[0]->GetComponent<Enemy_Controller>();
    auto* gunner = placed[2]->GetComponent<Enemy_Controller>();
    EXPECT_EQ(first->destroyPoints, 70);
    EXPECT_EQ(gunner->destroyPoints, 90);
    EXPECT_TRUE(gunner->cacShoot);
    EXPECT_EQ(first->range2, 33.0f);
    EXPECT_EQ(first->E_B, E_Behave::Walk);
    EXPECT_EQ(placed[1]->GetComponent<Enemy_Controller>()->E_B, E_Behave::Chase);
    EXPECT_NE(first->id, Enemy_Controller::kSilentId);

    EXPECT_EQ(SoldierPlacement::Place(scene(), 2, anchors, *loaded.table).size(), 9u);
    EXPECT_TRUE(SoldierPlacement::Place(scene(), 2, {}, *loaded.table).empty()) << "no city, no soldiers";
}

TEST(SoldierSquadTest, TheAnchorIsAShortWalkFromThePlayer) {
    const std::vector<Vector3> city = {{0, 0, 10}, {0, 0, 44}, {0, 0, 90}, {52, 0, 0}, {300, 0, 0}};
    struct Case {
        const char* what;
        std::vector<Vector3> anchors;
        Vector3 player;
        int expected;
    };
    const Case cases[] = {
        {"nearest the preferred distance, never the one at the player's side", city, {0, 0, 0}, 1},
        {"height does not count", city, {0, 40, 0}, 1},
        {"all too close: the farthest", {{0, 0, 5}, {0, 0, 20}, {10, 0, 0}}, {0, 0, 0}, 1},
        {"no anchors", {}, {0, 0, 0}, -1},
        {"a broken point is skipped", {{NAN, 0, 0}, {0, 0, 50}}, {0, 0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoldierSquad::ChooseAnchor(c.anchors, c.player), c.expected) << c.what;
}

TEST_F(SoldierPlacementTest, TheSquadRegroupsNearThePlayerOnceInFormation) {
    Yard(300.0f);
    Controllers();
    SoldierLevels::Loaded loaded = SoldierLevels::Parse(
        R"({"places": [[10, 0], [0, 10]], "bands": [{"levels": [1, 100], "rifleman": 2}]})", "test.json");
    ASSERT_TRUE(loaded.table) << loaded.error;
    const std::vector<Vector3> anchors = {{-120, 0, -120}, {0, 0, 45}, {5, 0, 5}};
    std::vector<GameObject*> placed = SoldierPlacement::Place(scene(), 1, anchors, *loaded.table);
    ASSERT_EQ(placed.size(), 2u);
    for (GameObject* s : placed)
        Unaware(s->GetComponent<Enemy_Controller>());
    EXPECT_LT(glm::length(placed[0]->transform()->position() - anchors[0]), 15.0f) << "placed at the level's point";
    GameObject* player = PlayerAt({0, 0, 0});
    gm->activePlayer = Ref<GameObject>(player);
    Frames(1);
    const Vector3 a = placed[0]->transform()->position();
    const Vector3 b = placed[1]->transform()->position();
    EXPECT_NEAR(glm::length(a - (anchors[1] + Vector3(10, 0, 0))), 0.0f, 0.3f);
    EXPECT_NEAR(glm::length(b - (anchors[1] + Vector3(0, 0, 10))), 0.0f, 0.3f);
    // Later moves of the player leave the squad to its own devices.
    player->transform()->SetPosition({-100, 0, -100});
    Frames(1);
    EXPECT_LT(glm::length(placed[0]->transform()->position() - a), 1.0f);
}

TEST_F(SoldierPlacementTest, ASoldierWhoseSpotHugsAWallStandsInTheOpenAtTheSameDistance) {
    Yard(120.0f);
    GameObject* wall = Create("Building");
    wall->SetLayer(WorldLayers::kBuildings);
    wall->transform()->SetPosition({12, 5, 0});
    wall->AddComponent<BoxCollider>()->SetSize({2, 10, 30});
    Frames(1);
    const Vector3 anchor{0, 0, 0};
    const Vector3 open = SoldierSquad::OpenSpot(anchor, {10, 0, 0});
    EXPECT_NEAR(glm::length(Vector3(open.x, 0, open.z)), 10.0f, 0.5f);
    EXPECT_LT(open.x, 8.0f) << "away from the wall";
    const Vector3 kept = SoldierSquad::OpenSpot(anchor, {-10, 0, 0});
    EXPECT_NEAR(kept.x, -10.0f, 0.3f) << "a clear spot is kept as it is";
}

}  // namespace
}  // namespace titan::test
