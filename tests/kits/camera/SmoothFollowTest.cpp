/*
 * Drives a follow camera through engine frames and checks where it settles, what it looks at and
 * how it behaves when switched off. Build makes the target and camera and runs one frame; each
 * test then changes the follow settings or the target and lets simulated time pass. The settling
 * checks allow three seconds, ten times the smoothing time of 0.3.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "kits/KitFixture.h"
#include "kits/camera/SmoothFollow.h"

namespace titan::test {
namespace {

class SmoothFollowTest : public KitFixture {
protected:
    void Build() {
        target = Create("Target");
        // A yaw of 90 turns forward from +Z to +X, so the offset {0, 5, -10} becomes the world
        // offset {-10, 5, 0}.
        target->transform()->SetRotation(Mathf::Euler(0, 90, 0));
        cam = Create("Cam");
        cam->transform()->SetPosition({50, 50, 50});
        follow = cam->AddComponent<SmoothFollow>();
        follow->target = target->transform();
        follow->offset = {0, 5, -10};
        follow->smoothTime = 0.3f;
        Frames(1);
    }
    GameObject* target = nullptr;
    GameObject* cam = nullptr;
    SmoothFollow* follow = nullptr;
};

TEST_F(SmoothFollowTest, EasesBehindTheTargetAndLooksAtIt) {
    Build();
    const Vector3 wanted(-10, 5, 0);  // behind a target facing +X
    EXPECT_NEAR(Mathf::Distance(follow->WantedPosition(), wanted), 0.0f, 1e-3f);
    // Build has already run a frame, so this measures a camera that may be on its way, not one at
    // {50, 50, 50}.
    float start = Mathf::Distance(cam->transform()->position(), wanted);
    Frames(1);
    float afterOne = Mathf::Distance(cam->transform()->position(), wanted);
    EXPECT_LT(afterOne, start) << "moves toward the wanted place";
    EXPECT_GT(afterOne, 1.0f) << "but does not jump there";
    Seconds(3.0f);
    EXPECT_NEAR(Mathf::Distance(cam->transform()->position(), wanted), 0.0f, 0.05f);
    Vector3 toTarget = Mathf::Normalized(target->transform()->position() + follow->lookOffset -
                                         cam->transform()->position());
    EXPECT_NEAR(Mathf::Angle(cam->transform()->forward(), toTarget), 0.0f, 0.5f);
}

// A look point ahead of the target (the scorpion's view over its tail) must stay ahead when the
// target turns round; held in world axes it would swing behind the target and tip the view down.
TEST_F(SmoothFollowTest, TheLookPointTurnsWithTheTarget) {
    Build();
    follow->lookOffset = {0, 2, 7};
    // The first yaw keeps the starting direction, the second is a full about-turn and the third a
    // quarter turn from there.
    for (float yaw : {90.0f, -90.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        target->transform()->SetRotation(Mathf::Euler(0, yaw, 0));
        Seconds(3.0f);
        // Only the 7 swings with the target; the height of 2 stays vertical. At yaw 90 with the
        // target at the origin this gives {7, 2, 0}.
        const Vector3 ahead =
            target->transform()->position() + target->transform()->forward() * 7.0f + Vector3(0, 2, 0);
        EXPECT_NEAR(Mathf::Distance(follow->LookPoint(), ahead), 0.0f, 1e-3f);
        const Vector3 toAhead = Mathf::Normalized(ahead - cam->transform()->position());
        EXPECT_NEAR(Mathf::Angle(cam->transform()->forward(), toAhead), 0.0f, 0.5f);
    }
}

TEST_F(SmoothFollowTest, SwitchedOffItStaysWhereItIs) {
    Build();
    Seconds(3.0f);
    for (bool viaComponent : {false, true}) {
        SCOPED_TRACE(viaComponent ? "component disabled" : "following off");
        Vector3 before = cam->transform()->position();
        if (viaComponent)
            follow->SetEnabled(false);
        else
            follow->SetFollowing(false);
        // The target has to move, or a camera that had already settled would stay still even while
        // following.
        target->transform()->SetPosition(target->transform()->position() + Vector3(30, 0, 0));
        Seconds(1.0f);
        EXPECT_EQ(cam->transform()->position(), before);
        // Both switches go back on, whichever was used, so the second pass starts from a working,
        // settled camera.
        follow->SetFollowing(true);
        follow->SetEnabled(true);
        Seconds(3.0f);
        EXPECT_NEAR(Mathf::Distance(cam->transform()->position(), follow->WantedPosition()), 0.0f, 0.05f);
    }
}

}  // namespace
}  // namespace titan::test
