/*
 * Builds the scorpion's state machine out of functions instead of recorded clips: each state maps
 * a phase from 0 to 1 to a Pose, which ScorpionModel::Apply then writes to the joints. Transitions
 * driven by the parameters blend between the states. Two finished controllers, normal and quick,
 * are made once and shared by all callers.
 */
#include "content/player/ScorpionAnimator.h"

#include <algorithm>
#include <cmath>

#include "content/player/ScorpionModel.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.1415926f;
using Pose = ScorpionModel::Pose;

// Wraps a pure phase-to-pose function into the callback that moves the joints. Each pose starts
// from a fresh Pose, whose tail is already at rest, so the states add to the tail rather than set
// it.
AnimatorState State(std::string name, float length, bool loop, std::function<Pose(float)> pose) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.pose = [pose = std::move(pose)](Transform& root, float phase) {
        ScorpionModel::Apply(root, pose(phase));
    };
    return s;
}

// Two sets of four legs, each set alternating sides (left front, right second, ...), half a step
// apart: a leg swings forward while lifted and pushes back on the ground.
Pose Stride(float phase, float reach) {
    Pose p;
    for (int index = 0; index < 2 * ScorpionModel::kLegsPerSide; ++index) {
        const int side = index < ScorpionModel::kLegsPerSide ? 0 : 1;
        // Adding the side shifts the pattern by one leg on the right: index 0 (left front) and 5
        // (right second) give set 0, index 4 (right front) gives set 1.
        const int set = (index + side) % 2;
        const float a = (phase + 0.5f * static_cast<float>(set)) * kTau;
        // Sine and cosine of one angle keep the step in time: the cosine is positive, and the leg
        // lifted, just while the sine carries it from back to front. In the other half the lift is
        // clamped to 0 and the leg pushes back.
        p.legSwing[static_cast<size_t>(index)] = std::sin(a) * 14.0f * reach;
        p.legLift[static_cast<size_t>(index)] = std::max(0.0f, std::cos(a)) * 18.0f;
    }
    // The absolute value folds two sine waves into four small rises per cycle, at most 5 cm and
    // never below rest height.
    p.bodyHeight = std::abs(std::sin(phase * kTau * 2.0f)) * 0.05f;
    for (size_t i = 0; i < p.tail.size(); ++i)
        p.tail[i] += std::sin(phase * kTau + static_cast<float>(i)) * 2.0f;
    return p;
}

AnimatorCondition If(const char* name) {
    return {AnimatorConditionMode::If, name, 0.0f};
}
AnimatorCondition IfNot(const char* name) {
    return {AnimatorConditionMode::IfNot, name, 0.0f};
}
AnimatorCondition Greater(const char* name, float v) {
    return {AnimatorConditionMode::Greater, name, v};
}
AnimatorCondition Less(const char* name, float v) {
    return {AnimatorConditionMode::Less, name, v};
}

std::shared_ptr<AnimatorController> Build(bool quick) {
    auto c = std::make_shared<AnimatorController>();
    c->Float("Walk").Bool("Swing").Bool("IDLE", true).Trigger("swingLand");

    c->AddState(State("IDLE", 2.4f, true, [](float phase) {
        Pose p;
        p.bodyHeight = std::sin(phase * kTau) * 0.04f;
        for (size_t i = 0; i < p.tail.size(); ++i)
            p.tail[i] += std::sin(phase * kTau + 0.7f * static_cast<float>(i)) * 3.0f;
        p.clawOpen = 6.0f + 6.0f * std::sin(phase * kTau);
        return p;
    }));
    // Scorpian mode walks three times as fast: quicker, longer strides keep the feet from sliding.
    const float reach = quick ? 1.5f : 1.0f;
    // Half the length with 1.5 times the swing moves the feet three times as fast: 21 degrees in
    // 0.45 s against 14 in 0.9 s.
    AnimatorState walk =
        State("Walk", quick ? 0.45f : 0.9f, true, [reach](float phase) { return Stride(phase, reach); });
    walk.events.push_back({0.0f, "RightFoot", {}, true});
    walk.events.push_back({0.5f, "LeftFoot", {}, true});
    c->AddState(std::move(walk));
    c->AddState(State("Swing", 0.6f, false, [](float phase) {
        // Claws snap out and shut while the tail whips forward over the head.
        const float k = std::sin(std::min(phase * 1.6f, 1.0f) * kPi);
        Pose p;
        p.clawReach = 60.0f * k;
        p.clawOpen = 35.0f * k;
        p.bodyPitch = 8.0f * k;
        // Starts at 1 to keep the tail's root still; the other four bends add up to 48 degrees at
        // the tip.
        for (size_t i = 1; i < p.tail.size(); ++i)
            p.tail[i] += 12.0f * k;
        return p;
    }));
    c->AddState(State("Swinging", 0.5f, true, [](float phase) {
        Pose p;
        for (size_t i = 0; i < p.legLift.size(); ++i) {
            p.legLift[i] = 40.0f;
            // On each side the front two legs stretch forward and the rear two back.
            p.legSwing[i] = (i % ScorpionModel::kLegsPerSide < 2 ? 20.0f : -20.0f);
        }
        p.bodyPitch = -10.0f;
        p.clawReach = 40.0f;
        p.clawOpen = 25.0f + 10.0f * std::sin(phase * kTau);
        return p;
    }));
    AnimatorState land = State("SwingLand", ScorpionAnimator::kLandSeconds, false, [](float phase) {
        Pose p;
        // Legs unfold from the leap's 40 degrees to 0, a little ahead of a straight line: at phase
        // 0.5 the lift is 20 - 8 = 12.
        const float k = 1.0f - phase;
        for (size_t i = 0; i < p.legLift.size(); ++i)
            p.legLift[i] = 40.0f * k - 8.0f * std::sin(phase * kPi);
        return p;
    });
    // Over the full 0.6 s this comes to 8.4 m down and 2.4 m ahead.
    land.rootVelocity = [](float) { return Vector3(0.0f, -ScorpionAnimator::kLandDrop, 4.0f); };
    c->AddState(std::move(land));

    c->AddTransition({"", "Swing", {If("Swing")}, false, 1.0f, 0.08f});
    c->AddTransition({"Swing", "IDLE", {IfNot("Swing")}, false, 1.0f, 0.15f});
    // Walking backwards needs its own transition, because conditions in one list must all hold.
    // Between -0.1 and 0.1 the walk falls back to idle; at exactly 0.1 neither rule fires and the
    // state stays.
    c->AddTransition({"IDLE", "Walk", {Greater("Walk", 0.1f)}, false, 1.0f, 0.15f});
    c->AddTransition({"IDLE", "Walk", {Less("Walk", -0.1f)}, false, 1.0f, 0.15f});
    c->AddTransition({"Walk", "IDLE", {Less("Walk", 0.1f), Greater("Walk", -0.1f)}, false, 1.0f, 0.2f});
    c->AddTransition({"Swinging", "SwingLand", {If("swingLand")}, false, 1.0f, 0.1f});
    // With no condition to meet, the landing ends by playing to its end.
    c->AddTransition({"SwingLand", "IDLE", {}, true, 1.0f, 0.15f});
    return c;
}

}  // namespace

// The first call builds both controllers, whichever is asked for. They are const because every
// scorpion shares them.
std::shared_ptr<const AnimatorController> ScorpionAnimator::Controller(bool quick) {
    static const std::shared_ptr<const AnimatorController> normal = Build(false);
    static const std::shared_ptr<const AnimatorController> fast = Build(true);
    return quick ? fast : normal;
}

}  // namespace titan
