#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "kits/KitFixture.h"
#include "kits/minimap/Minimap.h"

namespace titan::test {
namespace {

class MinimapTest : public KitFixture {};

TEST_F(MinimapTest, CentresOnAndTurnsWithItsTarget) {
    GameObject* player = Create("Player");
    player->transform()->SetPosition({10, 3, 20});
    auto* map = Create("Map")->AddComponent<Minimap>();
    map->follow = player->transform();
    map->worldRadius = 100.0f;
    struct Case {
        float yaw;
        bool turns;
        Vector3 point;
        Vector2 expected;
    };
    const Case cases[] = {
        {0, true, {10, 0, 20}, {0, 0}},         // the follower is the centre, whatever its height
        {0, true, {10, 0, 120}, {0, 1}},        // north is up while it faces north
        {0, true, {60, 0, 20}, {0.5f, 0}},      // east is right
        {90, true, {110, 0, 20}, {0, 1}},       // facing east, east is up
        {90, true, {10, 0, 120}, {-1, 0}},      // and north is left
        {-90, true, {10, 0, -30}, {-0.5f, 0}},  // facing west, south is left
        {90, false, {110, 0, 20}, {1, 0}},      // a map that does not turn keeps north up
    };
    UiRect rect{{100, 100}, {300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " point " << c.point.x << "," << c.point.z);
        player->transform()->SetRotation(Mathf::Euler(0, c.yaw, 0));
        map->rotateWithTarget = c.turns;
        Vector2 o = map->MapOffset(c.point);
        EXPECT_NEAR(o.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(o.y, c.expected.y, 1e-4f);
        Vector2 px = map->WorldToRect(c.point, rect);  // screen y grows down
        EXPECT_NEAR(px.x, 200 + c.expected.x * 100, 1e-2f);
        EXPECT_NEAR(px.y, 200 - c.expected.y * 100, 1e-2f);
    }
}

TEST_F(MinimapTest, WithoutATargetTheWorldOriginIsTheCentre) {
    auto* map = Create("Map")->AddComponent<Minimap>();
    map->worldRadius = 50.0f;
    Vector2 o = map->MapOffset({25, 0, 50});
    EXPECT_NEAR(o.x, 0.5f, 1e-4f);
    EXPECT_NEAR(o.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace titan::test
