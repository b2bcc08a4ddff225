/*
 * These tests start tweens on game objects, run frames and compare the transforms with values
 * worked out by hand. They cover easing, delay, paused time, looping, local space, speed,
 * replacement and destroyed targets. Options are passed as name and value pairs, and a small
 * component counts the completion calls. The last test checks the ease curves without an engine.
 */
#include "ServicesFixture.h"
#include "engine/core/ClassBinder.h"

namespace titan {
namespace {

class TweenDoneCounter : public Component {
    TITAN_COMPONENT(TweenDoneCounter, Component)
public:
    // Binding gives the method a name at run time, which is how the "oncomplete" text of a tween
    // finds it.
    static void Bind(ClassBinder<TweenDoneCounter>& b) { b.Op("Arrived", &TweenDoneCounter::Arrived); }
    int arrivals = 0;
    void Arrived() { ++arrivals; }
};
TITAN_DEFINE_COMPONENT(TweenDoneCounter)

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using TweensTest = test::ServicesFixture;

TEST_F(TweensTest, MoveReachesItsTargetOnTimeWithEaseAndDelay) {
    GameObject* o = Create("Box");
    auto* done = o->AddComponent<TweenDoneCounter>();
    Tweens::MoveTo(o, {{"position", Vector3(10, 0, 0)},
                       {"time", 1.0f},
                       {"delay", 0.5f},
                       {"easeType", 1},
                       {"oncomplete", "Arrived"}});
    Seconds(0.5f);
    ExpectNear(o->transform()->position(), Vector3(0.0f));  // still waiting
    // The tween runs from 0.5 s to 1.5 s, so at 1.0 s it is half done: 0.5 * 0.5 * 10 = 2.5.
    Seconds(0.5f);
    // easeInQuad at half time: a quarter of the way.
    EXPECT_NEAR(o->transform()->position().x, 2.5f, 0.05f);
    EXPECT_EQ(done->arrivals, 0);
    Seconds(0.5f);
    ExpectNear(o->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(done->arrivals, 1);
    // A finished tween is removed, not kept at its end value.
    EXPECT_EQ(Tweens::Count(o), 0);
}

TEST_F(TweensTest, IgnoreTimeScaleRunsWhilePausedOthersWait) {
    GameObject* a = Create("Menu");
    GameObject* b = Create("World");
    Tweens::ScaleTo(a, {{"scale", Vector3(2.0f)}, {"time", 0.5f}, {"ignoretimescale", true}});
    Tweens::ScaleTo(b, {{"scale", Vector3(2.0f)}, {"time", 0.5f}});
    Time::SetTimeScale(0.0f);
    // One real second is twice the length of both tweens, so the first is done while the second
    // has not begun to move.
    Seconds(1.0f);
    ExpectNear(a->transform()->localScale(), Vector3(2.0f));
    ExpectNear(b->transform()->localScale(), Vector3(1.0f));
    Time::SetTimeScale(1.0f);
    // The second still needs its full half second, as the pause added nothing to its progress.
    Seconds(0.5f);
    ExpectNear(b->transform()->localScale(), Vector3(2.0f));
}

TEST_F(TweensTest, LoopsRepeatAndPingPongComesBack) {
    GameObject* loop = Create("Loop");
    GameObject* ping = Create("Ping");
    auto* pings = ping->AddComponent<TweenDoneCounter>();
    // Loop type 1 starts again from the beginning and type 2 runs back and forth. At 1.5 s both
    // are halfway through their second pass, so both stand at 2.0.
    Tweens::MoveTo(loop, {{"x", 4.0f}, {"time", 1.0f}, {"loopType", 1}});
    Tweens::MoveTo(ping, {{"y", 4.0f}, {"time", 1.0f}, {"loopType", 2}, {"oncomplete", "Arrived"}});
    Seconds(1.5f);
    EXPECT_NEAR(loop->transform()->position().x, 2.0f, 0.05f);  // restarted from 0
    EXPECT_NEAR(ping->transform()->position().y, 2.0f, 0.05f);  // on its way back
    Seconds(0.5f);
    EXPECT_NEAR(ping->transform()->position().y, 0.0f, 1e-3f);
    // Each pass counts as an arrival: one at the far end after 1 s and one back at the start after
    // 2 s.
    EXPECT_EQ(pings->arrivals, 2);
    // Looping tweens do not end by themselves, so both are still there until stopped.
    EXPECT_EQ(Tweens::Count(), 2);
    Tweens::Stop(loop);
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweensTest, RotateBySpeedKeysAndLocalSpace) {
    GameObject* parent = Create("Parent");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* child = Create("Child", parent);
    child->transform()->SetLocalPosition({0, 0, 0});

    // The parent stands at x = 5 and turns meanwhile, so the child only ends at this local
    // position if the target is taken in its parent's space.
    Tweens::MoveTo(child, {{"position", Vector3(0, 1, 0)}, {"time", 0.5f}, {"isLocal", true}});
    // "z" names one axis; speed in degrees per second wins over time.
    Tweens::RotateTo(parent, {{"y", 90.0f}, {"speed", 90.0f}, {"time", 100.0f}});
    // 90 degrees at 90 per second takes one second. Had the time of 100 s been used, the turn
    // would hardly have begun.
    Seconds(1.0f);
    ExpectNear(child->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_NEAR(parent->transform()->eulerAngles().y, 90.0f, 0.1f);

    GameObject* wheel = Create("Wheel");
    // The amount is in full turns: 0.25 * 360 = 90 degrees.
    Tweens::RotateBy(wheel, {{"amount", Vector3(0, 0, 0.25f)}, {"time", 0.5f}});
    Seconds(0.5f);
    EXPECT_NEAR(wheel->transform()->eulerAngles().z, 90.0f, 0.1f);
}

TEST_F(TweensTest, SameKindReplacesDestroyedTargetEndsQuietly) {
    GameObject* o = Create("Pop");
    Tweens::ScaleTo(o, {{"scale", Vector3(3.0f)}, {"time", 1.0f}});
    // A looping turn never finishes, so it is sure to be running when its target is destroyed
    // below.
    Tweens::RotateTo(o, {{"z", 45.0f}, {"time", 1.0f}, {"loopType", 2}});
    Tweens::ScaleTo(o, {{"scale", Vector3(0.5f)}, {"time", 0.5f}});  // replaces the first scale only
    EXPECT_EQ(Tweens::Count(o), 2);
    // The second scale is complete here. The first, had it survived, would still be pulling
    // towards 3.
    Seconds(0.5f);
    ExpectNear(o->transform()->localScale(), Vector3(0.5f));
    Object::Destroy(o);
    Frames(2);
    // Only the destroyed target can have ended the looping turn.
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST(TweenEaseTest, EveryEaseRunsFromZeroToOne) {
    // The loop goes up to the enum's Count, so an ease added before it is tested too.
    for (int i = 0; i < static_cast<int>(EaseType::Count); ++i) {
        const auto e = static_cast<EaseType>(i);
        EXPECT_NEAR(Tweens::Ease(e, 0.0f), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(Tweens::Ease(e, 1.0f), 1.0f, 1e-4f) << i;
    }
    EXPECT_EQ(Tweens::ParseEase({{"easeType", "easeOutBounce"}}), EaseType::EaseOutBounce);
    // The key is matched without regard to case, and the ease may be a name or a number. A number
    // out of range, such as 99, gives Linear.
    EXPECT_EQ(Tweens::ParseEase({{"EASETYPE", 3}}), EaseType::EaseInOutQuad);
    EXPECT_EQ(Tweens::ParseEase({{"easeType", 99}}), EaseType::Linear);
}

}  // namespace
}  // namespace titan
