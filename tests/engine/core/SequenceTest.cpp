/*
 * Tests coroutine sequences: when they start, wait, resume and end. Runner's coroutines append to
 * steps around their waits, so comparing that list shows how far a sequence got. StartSequence
 * runs the body up to its first wait, after which the scheduler resumes it as Frames or Seconds
 * advance the engine. FrameProbe, at the end, writes into a static list instead and pins the order
 * of callbacks inside one frame.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassBinder.h"
#include "engine/core/Component.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// Runs the sequences the tests hand it and records their steps.
class Runner : public Component {
    TITAN_COMPONENT(Runner, Component)
public:
    std::vector<std::string> steps;

    Sequence Timed(float seconds, bool realtime) {
        steps.push_back("begin");
        if (realtime)
            co_await WaitRealtime(seconds);
        else
            co_await Wait(seconds);
        steps.push_back("end");
    }
    // Records the frame number after each wait, so a resume that is skipped or doubled shows up in
    // steps.
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            steps.push_back("frame " + std::to_string(Time::frameCount()));
        }
    }
    Sequence Fixed() {
        co_await WaitFixed();
        steps.push_back(Time::inFixedTimeStep() ? "fixed" : "outside");
    }
    // Takes a pointer, not a value, so the test can change the flag while the sequence waits; the
    // bool must live until the sequence ends.
    Sequence Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("flag");
    }
    Sequence Child(float seconds) {
        steps.push_back("child begin");
        co_await Wait(seconds);
        steps.push_back("child end");
    }
    // Awaits one child that waits and one that does not, which covers both ways a child can hand
    // control back.
    Sequence Parent() {
        steps.push_back("parent begin");
        co_await Child(0.5f);
        steps.push_back("after slow child");
        co_await Instant();
        steps.push_back("parent end");
    }
    // co_return makes this a coroutine although it never suspends on a wait.
    Sequence Instant() {
        steps.push_back("instant");
        co_return;
    }
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // Stops its own component's sequences while it is itself running; the step after the wait must
    // not be reached.
    Sequence StopsItself() {
        steps.push_back("stopping");
        StopAllSequences();
        co_await NextFrame();
        steps.push_back("never");
    }
};
TITAN_DEFINE_COMPONENT(Runner)

using Steps = std::vector<std::string>;

class SequenceTest : public EngineFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        runner = Create("runner")->AddComponent<Runner>();
    }
};

TEST_F(SequenceTest, StartingRunsUpToTheFirstWait) {
    runner->StartSequence(runner->Timed(1.0f, false));
    EXPECT_EQ(runner->steps, (Steps{"begin"}));
}

TEST_F(SequenceTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    auto scaled = runner->StartSequence(runner->Timed(1.0f, false));
    Time::SetTimeScale(0.0f);
    auto* other = Create("other")->AddComponent<Runner>();
    other->StartSequence(other->Timed(1.0f, true));
    // Two unscaled seconds pass: enough for the realtime wait of 1 s, while the scaled wait makes
    // no progress.
    Seconds(2.0f);
    EXPECT_EQ(runner->steps, (Steps{"begin"}));
    EXPECT_EQ(other->steps, (Steps{"begin", "end"}));
    EXPECT_TRUE(scaled.IsRunning());
    Time::SetTimeScale(1.0f);
    // 0.9 s of scaled time leaves the 1 s wait open; another 0.15 s brings it to 1.05 s.
    Seconds(0.9f);
    EXPECT_EQ(runner->steps.size(), 1u);
    Seconds(0.15f);
    EXPECT_EQ(runner->steps, (Steps{"begin", "end"}));
    EXPECT_FALSE(scaled.IsRunning());
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    int64_t start = Time::frameCount();
    runner->StartSequence(runner->Frames(3));
    // Five frames pass but the loop has three waits, so the last two frames add nothing.
    Frames(5);
    EXPECT_EQ(runner->steps,
              (Steps{"frame " + std::to_string(start + 1), "frame " + std::to_string(start + 2),
                     "frame " + std::to_string(start + 3)}));
}

TEST_F(SequenceTest, WaitFixedResumesInsideTheNextPhysicsStep) {
    runner->StartSequence(runner->Fixed());
    Frames(3);
    EXPECT_EQ(runner->steps, (Steps{"fixed"}));
}

TEST_F(SequenceTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    runner->StartSequence(runner->Until(&flag));
    Frames(3);
    EXPECT_TRUE(runner->steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(runner->steps, (Steps{"flag"}));
}

TEST_F(SequenceTest, AwaitingAChildResumesWhenItEnds) {
    runner->StartSequence(runner->Parent());
    EXPECT_EQ(runner->steps, (Steps{"parent begin", "child begin"}));
    // 0.6 s passes the child's 0.5 s wait; Instant adds no wait of its own, so the parent runs
    // through to its end.
    Seconds(0.6f);
    EXPECT_EQ(runner->steps, (Steps{"parent begin", "child begin", "child end", "after slow child", "instant",
                                    "parent end"}));
}

TEST_F(SequenceTest, StoppingAndOwnership) {
    auto handle = runner->StartSequence(runner->Timed(1.0f, false));
    handle.Stop();
    // Goes past the original 1 s, so a sequence that was not stopped would have added "end".
    Seconds(1.5f);
    EXPECT_EQ(runner->steps, (Steps{"begin"}));

    // Deactivating the object ends its sequences; disabling the component does not.
    runner->steps.clear();
    runner->StartSequence(runner->Timed(0.5f, false));
    runner->SetEnabled(false);
    Seconds(0.6f);
    EXPECT_EQ(runner->steps, (Steps{"begin", "end"}));
    runner->steps.clear();
    auto ended = runner->StartSequence(runner->Timed(0.5f, false));
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(ended.IsRunning());
    // Reactivating the object does not bring the ended sequence back, even after 1 s, twice its
    // wait.
    runner->gameObject()->SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(runner->steps, (Steps{"begin"}));

    // An inactive object cannot start one.
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(runner->StartSequence(runner->Timed(0.1f, false)).IsRunning());
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    // Leaves both the parent and its waiting child in flight when the owner goes.
    runner->StartSequence(runner->Parent());
    Object::Destroy(runner->gameObject());
    Frames(1);
    EXPECT_EQ(engine->scheduler().sequenceCount(), 0u);
    Seconds(1.0f);  // a resumed frame would touch freed memory: the sanitizers would say so
}

TEST_F(SequenceTest, ASequenceThatThrowsEndsWithALogLine) {
    auto handle = runner->StartSequence(runner->Throws());
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Log::Contains("A sequence of Runner stopped: boom"));
}

TEST_F(SequenceTest, ASequenceCanStopItself) {
    runner->StartSequence(runner->StopsItself());
    Frames(3);
    EXPECT_EQ(runner->steps, (Steps{"stopping"}));
    EXPECT_EQ(engine->scheduler().sequenceCount(), 0u);
}

TEST_F(SequenceTest, ManySequencesOnManyComponentsDoNotInterfere) {
    std::vector<Runner*> runners;
    for (int i = 0; i < 50; ++i) {
        auto* r = Create("r" + std::to_string(i))->AddComponent<Runner>();
        // i % 5 + 1 gives waits of 0.1 to 0.5 s with ten runners each; by 0.35 s three groups have
        // ended, 3 * 10 = 30.
        r->StartSequence(r->Timed(0.1f * static_cast<float>(i % 5 + 1), false));
        runners.push_back(r);
    }
    Seconds(0.35f);
    int ended = 0;
    for (auto* r : runners)
        ended += r->steps.size() == 2;
    EXPECT_EQ(ended, 30);  // waits of 0.1, 0.2 and 0.3 s
}

}  // namespace
}  // namespace titan::test

namespace titan::test {
namespace {

// Records where in the frame each kind of callback lands.
class FrameProbe : public Component {
    TITAN_COMPONENT(FrameProbe, Component)
public:
    static void Bind(ClassBinder<FrameProbe>& b) { b.Op("Delayed", &FrameProbe::Delayed); }
    static inline std::vector<std::string> order;  // outlives the probe, which the test destroys
    // Keeps the frame that starts the probe out of the list; OnDestroy and Delayed record
    // regardless.
    bool armed = false;
    void FixedUpdate() override {
        if (armed) order.push_back("FixedUpdate");
    }
    void Update() override {
        if (armed) order.push_back("Update");
    }
    void LateUpdate() override {
        if (armed) order.push_back("LateUpdate");
    }
    void OnDestroy() override { order.push_back("OnDestroy"); }
    void Delayed() { order.push_back("delayed call"); }
    Sequence Resume() {
        co_await NextFrame();
        order.push_back("sequence");
    }
};
TITAN_DEFINE_COMPONENT(FrameProbe)

TEST_F(SequenceTest, OneFrameRunsFixedStepsUpdateScheduledWorkLateUpdateThenDestroys) {
    FrameProbe::order.clear();
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // exactly one fixed step per frame
    auto* probe = Create("probe")->AddComponent<FrameProbe>();
    Frames(1);  // started
    probe->armed = true;
    // Even a delay of 0 does not run at once: the entry appears after Update in the next frame.
    probe->Invoke("Delayed", 0.0f);
    probe->StartSequence(probe->Resume());
    // Requested before the frame, yet the object still gets its whole frame; the removal comes
    // after LateUpdate.
    Object::Destroy(probe->gameObject());
    Frames(1);
    EXPECT_EQ(FrameProbe::order, (std::vector<std::string>{"FixedUpdate", "Update", "delayed call",
                                                           "sequence", "LateUpdate", "OnDestroy"}));
}

}  // namespace
}  // namespace titan::test
