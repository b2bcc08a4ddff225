/*
 * Places an object tagged "DroidDetector" around a droid whose AISight sits at the origin, and
 * checks what the sight reports of it. The table-driven test covers the cone, a blocking wall and
 * the reach of eye and ear. Two plain tests add a scene with no detector and the vector to a point
 * short of the target. Each test runs two frames before it asks.
 */
#include <gtest/gtest.h>

#include "DroidFixture.h"
#include "actors/AISight.h"

namespace titan::test {
namespace {

struct SightCase {
    const char* name;
    Vector3 player;  // the eye is at the origin, looking along +z
    bool wall;       // a wall across the line at z = 5
    bool sees;
    bool hears;
};

void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class Sight : public DroidFixture, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, SeesInsideItsConeWithAClearLineAndHearsThroughWalls) {
    const SightCase& c = GetParam();
    GameObject* player = Create("Form");
    player->SetTag("DroidDetector");
    player->transform()->SetPosition(c.player);
    // Centred on the object, the box spans y from -1 to 1, so the level line from the eye at y = 0
    // meets it.
    player->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    if (c.wall) {
        GameObject* wall = Create("Wall");
        wall->transform()->SetPosition({0, 0, 5});
        // The wall spans x and y from -2 to 2 and z from 4.75 to 5.25, squarely across the line to
        // a player at z = 10.
        wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    }
    auto* sight = Create("Droid")->AddComponent<AISight>();
    // The limit for seeing: 40 is still seen and 60 is not. Hearing gives out sooner, as 40 is
    // already silent.
    sight->rangeMax = 50.0f;
    Frames(2);
    ASSERT_EQ(sight->player.get(), player->transform());
    EXPECT_EQ(sight->CanSeePlayer(), c.sees);
    EXPECT_EQ(sight->CanHearPlayer(), c.hears);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Sight,
    ::testing::Values(SightCase{"Ahead", {0, 0, 10}, false, true, true},
                      SightCase{"InsideHalfTheCone", {8, 0, 10}, false, true, true},  // 39 degrees off
                      SightCase{"OutsideTheCone", {10, 0, 4}, false, false, true},    // 68 degrees off
                      SightCase{"Behind", {0, 0, -10}, false, false, true},
                      SightCase{"BehindAWall", {0, 0, 10}, true, false, true},
                      SightCase{"BeyondRange", {0, 0, 60}, false, false, false},
                      SightCase{"SeenButNotHeard", {0, 0, 40}, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroidFixture, SightWithoutADetectorSeesNothing) {
    auto* sight = Create("Droid")->AddComponent<AISight>();
    Frames(2);
    EXPECT_FALSE(sight->CanSeePlayer());
    EXPECT_FALSE(sight->CanHearPlayer());
    EXPECT_EQ(sight->playerDirection(), Vector3(0.0f));
}

TEST_F(DroidFixture, NearestDirectionStopsShortOfThePlayer) {
    GameObject* player = Create("Form");
    player->SetTag("DroidDetector");
    player->transform()->SetPosition({0, 0, 10});
    // The vector is measured to the collider's centre at (0, 3, 10), not to the object's origin.
    // The 4 comes off the level distance alone: z drops from 10 to 6 while y keeps its full 3.
    player->AddComponent<BoxCollider>()->SetCenter({0, 3, 0});
    auto* sight = Create("Droid")->AddComponent<AISight>();
    Frames(2);
    const Vector3 d = sight->GetPlayerNearestDirection(4.0f);
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
    EXPECT_NEAR(d.y, 3.0f, 1e-4f);
    EXPECT_NEAR(d.z, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace titan::test
