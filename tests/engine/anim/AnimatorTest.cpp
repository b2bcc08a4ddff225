/*
 * Tests the Animator on small controllers built in code: state changes, timed events, fades,
 * poses, root motion and access to parameters by name. Each test takes the shared two-state
 * controller, adds the states and transitions it needs, and hands it to Make, which puts an
 * Animator and a Probe on one object. Time then passes either through engine frames or through a
 * direct Advance call, which allows a single very long step. Results are read from the state info,
 * the Probe's counters and the transforms.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// Receives animation events and, when asked, takes root motion over.
class Probe : public Component {
    TITAN_COMPONENT(Probe, Component)

public:
    // Events find their handler by these names, so they must match the function strings in the
    // controllers' events.
    static void Bind(ClassBinder<Probe>& b) { b.Op("Hit", &Probe::Hit).Op("Step", &Probe::Step); }
    // The counters are updated before onHit runs, so the hit that triggers a state change is
    // itself counted.
    void Hit(int amount) {
        ++hits;
        last = amount;
        if (onHit) onHit();
    }
    void Step() { ++steps; }
    // Counts each call whether or not the motion is taken. Reading deltaPosition is all the flag
    // adds, and the root-motion test expects the object to stay put once that happens.
    void OnAnimatorMove() override {
        ++moves;
        if (takeRootMotion) moved += GetComponent<Animator>()->deltaPosition();
    }

    int hits = 0, last = 0, steps = 0, moves = 0;
    bool takeRootMotion = false;
    Vector3 moved{0.0f};
    std::function<void()> onHit;
};
TITAN_DEFINE_COMPONENT(Probe)

using Mode = AnimatorConditionMode;

class AnimatorTest : public EngineFixture {
protected:
    // Idle (1 s loop, event Hit(7) at half) and Active; content adds the transitions.
    std::shared_ptr<AnimatorController> Controller() {
        // Every call makes a new controller, so transitions added by one test or case do not leak
        // into the next.
        auto c = std::make_shared<AnimatorController>();
        c->Bool("Armed").Int("Ammo", 0).Float("Speed", 0.0f).Trigger("Go");
        // Animators start in Idle unless a test sets defaultState, as the root-motion test does.
        c->AddState(
            {.name = "Idle", .length = 1.0f, .events = {{.time = 0.5f, .function = "Hit", .argument = 7}}});
        // Active has no events, so time spent in it adds nothing to the Probe's counts.
        c->AddState({.name = "Active", .length = 2.0f});
        return c;
    }
    // Each call creates another object and points probe at the newest one; a test that calls it in
    // a loop leaves the earlier droids in the scene.
    Animator* Make(std::shared_ptr<AnimatorController> c) {
        GameObject* o = Create("droid");
        probe = o->AddComponent<Probe>();
        Animator* a = o->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    Probe* probe = nullptr;
};

TEST_F(AnimatorTest, TransitionsOnEachConditionKind) {
    struct Case {
        const char* what;
        AnimatorCondition condition;
        std::function<void(Animator&)> set;
        // Whether a single frame must take the animator from Idle to Active.
        bool moves;
    };
    // The comparisons are strict: with a threshold of 2, Ammo 3 moves on and Ammo 2 stays. Each
    // kind that has a failing case shows that the transition is not simply taken every time.
    const Case cases[] = {
        {"bool true", {Mode::If, "Armed"}, [](Animator& a) { a.SetBool("Armed", true); }, true},
        {"bool still false", {Mode::If, "Armed"}, [](Animator&) {}, false},
        {"bool not", {Mode::IfNot, "Armed"}, [](Animator&) {}, true},
        {"int greater", {Mode::Greater, "Ammo", 2}, [](Animator& a) { a.SetInteger("Ammo", 3); }, true},
        {"int not greater", {Mode::Greater, "Ammo", 2}, [](Animator& a) { a.SetInteger("Ammo", 2); }, false},
        {"int less", {Mode::Less, "Ammo", 1}, [](Animator& a) { a.SetInteger("Ammo", 0); }, true},
        {"int equals", {Mode::Equals, "Ammo", 4}, [](Animator& a) { a.SetInteger("Ammo", 4); }, true},
        {"int differs", {Mode::Equals, "Ammo", 4}, [](Animator& a) { a.SetInteger("Ammo", 5); }, false},
        {"float greater",
         {Mode::Greater, "Speed", 0.1f},
         [](Animator& a) { a.SetFloat("Speed", 0.5f); },
         true},
        {"float less", {Mode::Less, "Speed", 0.1f}, [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        {"trigger", {Mode::If, "Go"}, [](Animator& a) { a.SetTrigger("Go"); }, true},
        {"trigger reset",
         {Mode::If, "Go"},
         [](Animator& a) {
             // Set and reset before any frame runs, so the transition never sees the trigger.
             a.SetTrigger("Go");
             a.ResetTrigger("Go");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = Controller();
        controller->AddTransition({.from = "Idle", .to = "Active", .conditions = {c.condition}});
        Animator* a = Make(controller);
        c.set(*a);
        Frames(1);
        EXPECT_EQ(a->GetCurrentStateInfo().IsName("Active"), c.moves);
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    auto c = Controller();
    c->AddTransition({.from = "Idle", .to = "Active", .conditions = {{Mode::If, "Go"}}});
    // The way back waits for the same trigger, so one left set after use could carry the animator
    // out of Active again.
    c->AddTransition({.from = "Active", .to = "Idle", .conditions = {{Mode::If, "Go"}}});
    Animator* a = Make(c);
    a->SetTrigger("Go");
    Frames(3);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Active")) << "one trigger, one transition";
    EXPECT_FALSE(a->GetBool("Go"));
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndExitTimes) {
    auto c = Controller();
    // Event times are fractions of the state's length, not seconds: 0.9 of 0.5 s fires at 0.45 s.
    c->AddState(
        {.name = "Attack", .length = 0.5f, .loop = false, .events = {{.time = 0.9f, .function = "Step"}}});
    // With no from state, the transition can be taken from any state.
    c->AddTransition({.to = "Attack", .conditions = {{Mode::If, "Go"}}});
    // No condition is needed here: an exit time of 1 means that one full play of Attack is enough.
    c->AddTransition({.from = "Attack", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f});
    Animator* a = Make(c);
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Attack"));
    // One long frame: the attack plays out, fires its event once, and the rest goes to Idle.
    a->Advance(2.0f);
    const AnimatorStateInfo info = a->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    // Attack uses at most 0.5 s of the 2 s step, which leaves 1.5 s or slightly more for Idle.
    // Idle lasts 1 s, so its normalized time is about 1.5: it counts loops and does not wrap back
    // to zero. The tolerance covers the frame that Attack had already played.
    EXPECT_NEAR(info.normalizedTime, 1.5f, 0.05f);
    EXPECT_EQ(probe->steps, 1);
    EXPECT_EQ(probe->hits, 2) << "Idle's event at 0.5 s passed in both of its loops";
}

TEST_F(AnimatorTest, EventsFireOncePerPassAcrossLoopsAndLongFrames) {
    Animator* a = Make(Controller());
    Seconds(3.0f);
    // The event passes at 0.5, 1.5 and 2.5 s.
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->last, 7);

    a->Advance(
        3.0f);  // one 3 s frame; the engine itself clamps frames, but a paused-then-resumed driver may not
    // The single step from 3 to 6 s crosses 3.5, 4.5 and 5.5, and each pass must fire by itself.
    EXPECT_EQ(probe->hits, 6);
    // A step of no length must not fire anything again.
    a->Advance(0.0f);
    EXPECT_EQ(probe->hits, 6);
}

TEST_F(AnimatorTest, LeavingAStateBeforeItsEventSkipsIt) {
    auto c = Controller();
    c->AddTransition({.from = "Idle", .to = "Active", .conditions = {{Mode::If, "Go"}}});
    Animator* a = Make(c);
    // Stops short of Idle's event at 0.5 s; the 3 s that follow are spent in Active, which has no
    // way back.
    Seconds(0.3f);
    a->SetTrigger("Go");
    Seconds(3.0f);
    EXPECT_EQ(probe->hits, 0);
}

TEST_F(AnimatorTest, AnEventHandlerThatChangesStateStopsTheRestOfThePass) {
    Animator* a = Make(Controller());
    // The first event, at 0.5 s of the 3 s step, leaves Idle, so the passes at 1.5 and 2.5 s must
    // not fire.
    probe->onHit = [a] { a->Play("Active"); };
    a->Advance(3.0f);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Active"));
}

TEST_F(AnimatorTest, PlayAndCrossFadeByNameOrFullPath) {
    Animator* a = Make(Controller());
    a->Play("Active");
    AnimatorStateInfo info = a->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Active"));
    EXPECT_TRUE(info.IsName("Base Layer.Active"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.fullPath, "Base Layer.Active");
    EXPECT_EQ(info.length, 2.0f);
    Seconds(1.0f);
    // One second into a state 2 s long is half way.
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 0.02f);

    a->Play("Base Layer.Idle");
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    // An unknown name leaves the current state alone. It is asked for twice because the warning
    // may appear only once for each name.
    a->Play("Missing");
    a->Play("Missing");
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    int warnings = 0;
    for (const LogLine& l : Log::Lines())
        warnings += l.text.find("'Missing'") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    a->CrossFade("Active", 0.5f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle")) << "the old state plays until the fade ends";
    EXPECT_TRUE(a->GetNextStateInfo().IsName("Active"));
    Seconds(0.6f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Active"));
    // The new state's clock starts with the fade: 0.6 s of 2 s gives 0.3. Had it started when the
    // fade ended, 0.1 s would give only 0.05.
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.3f, 0.03f) << "it kept the time it faded in with";
}

TEST_F(AnimatorTest, ProceduralPoseMovesAChildAndCrossFadeBlendsIt) {
    auto c = Controller();
    auto swing = [](float degrees) {
        // degrees is captured by value because the pose runs long after swing has returned.
        return [degrees](Transform& root, float phase) {
            root.Find("Arm")->SetLocalRotation(
                glm::angleAxis(degrees * phase * Mathf::kDeg2Rad, Vec3::right));
        };
    };
    c->AddState({.name = "Wave", .length = 1.0f, .pose = swing(360.0f)});
    c->AddState({.name = "Rest", .length = 1.0f, .pose = [](Transform& root, float) {
                     root.Find("Arm")->SetLocalPosition({0, 1, 0});
                 }});
    Animator* a = Make(c);
    // The poses look up Arm and use it unchecked, so it must exist before the first frame that
    // plays one of them.
    GameObject* arm = Create("Arm", a->gameObject());
    a->Play("Wave");
    Seconds(0.25f);
    // A quarter of the 1 s loop is a phase of 0.25, and 0.25 of 360 degrees is 90.
    EXPECT_NEAR(arm->transform()->localEulerAngles().x, 90.0f, 3.0f);

    a->CrossFade("Rest", 1.0f);
    Seconds(0.5f);
    // Wave leaves the arm's position alone and Rest puts it at a height of 1, so an even blend
    // stands at 0.5.
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.5f, 0.05f) << "halfway through the fade";
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectUnlessOnAnimatorMoveTakesIt) {
    auto c = Controller();
    c->AddState({.name = "Walk", .length = 1.0f, .rootVelocity = [](float) { return Vector3(0, 0, 2); }});
    c->defaultState = "Walk";
    Animator* a = Make(c);
    a->applyRootMotion = true;
    a->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    Seconds(1.0f);
    // The velocity of 2 along the object's own z is turned by its heading into 2 along the world's
    // x after one second.
    EXPECT_NEAR(a->transform()->position().x, 2.0f, 0.1f);
    EXPECT_NEAR(a->transform()->position().z, 0.0f, 0.01f);
    // The callback runs frame by frame even while the Probe leaves the motion to the animator.
    EXPECT_GT(probe->moves, 50);

    probe->takeRootMotion = true;
    const Vector3 before = a->transform()->position();
    Seconds(1.0f);
    EXPECT_NEAR(glm::length(a->transform()->position() - before), 0.0f, 1e-4f);
    // The deltas add up to the same 2 along x, so they are already in world space.
    EXPECT_NEAR(probe->moved.x, 2.0f, 0.1f);

    probe->takeRootMotion = false;
    a->applyRootMotion = false;
    Seconds(0.5f);
    // The object has not moved since before was taken, so the same position serves for this check.
    EXPECT_NEAR(glm::length(a->transform()->position() - before), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, ParametersByNameForTheDriver) {
    Animator* a = Make(Controller());
    EXPECT_TRUE(a->SetParameterValue("Ammo", Value(5)));
    EXPECT_EQ(a->GetInteger("Ammo"), 5);
    EXPECT_TRUE(a->SetParameterValue("Speed", Value(1.5f)));
    EXPECT_EQ(a->GetParameterValue("Speed").AsFloat(), 1.5f);
    EXPECT_TRUE(a->SetParameterValue("Go", Value(true)));
    EXPECT_EQ(a->GetParameterValue("Go").AsBool(), true);
    // Text that is no number is refused, and the parameter keeps its 5.
    EXPECT_FALSE(a->SetParameterValue("Ammo", Value("lots")));
    EXPECT_EQ(a->GetInteger("Ammo"), 5);

    // Four calls use this unknown name, two of them here, yet the log may hold a single warning
    // about it. Reading it gives zero.
    a->SetFloat("Nope", 1.0f);
    a->SetFloat("Nope", 2.0f);
    EXPECT_EQ(a->GetFloat("Nope"), 0.0f);
    EXPECT_FALSE(a->SetParameterValue("Nope", Value(1)));
    a->SetInteger("Speed", 3);  // of another kind: no effect
    EXPECT_EQ(a->GetFloat("Speed"), 1.5f);
    int warnings = 0;
    for (const LogLine& l : Log::Lines())
        warnings += l.text.find("'Nope'") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    const TypeInfo& type = Animator::StaticType();
    // Goes through the type's registered operations and fields by name. No frame runs in between,
    // so Play has to take effect at once.
    type.FindOperation("Play")->call(a, Value("Active"));
    EXPECT_EQ(type.FindField("currentState")->get(a).AsString(), "Base Layer.Active");
}

TEST_F(AnimatorTest, DisabledOrStoppedAnimatorsHoldStill) {
    Animator* a = Make(Controller());
    a->speed = 0.0f;
    Seconds(2.0f);
    EXPECT_EQ(probe->hits, 0);
    // The speed is restored first, so that in the next two seconds only the disabled state can
    // hold the animator still.
    a->speed = 1.0f;
    a->SetEnabled(false);
    Seconds(2.0f);
    EXPECT_EQ(probe->hits, 0);
    // Exactly zero: neither stretch of two seconds may have moved the state's clock at all.
    EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, 0.0f);
}

}  // namespace
}  // namespace titan::test
