/*
 * Builds the one animator controller that all soldiers share, with poses worked out in code
 * instead of played from clips. Each pose function turns a phase into a Joints value, State wraps
 * it as a state's pose callback, and Apply writes the result onto the figure's joints. Build then
 * links the states with transitions. Parameters, states and joints are matched by plain strings,
 * so a name must be the same wherever it occurs.
 */
#include "content/actors/SoldierAnimator.h"

#include <cmath>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {

constexpr float kTau = 6.2831853f;
// Matches the height at which SoldierTemplate::Build places the Hips joint, so the figure does not
// jump when its first pose is applied.
constexpr float kHipHeight = 0.9f;

struct Joints {
    float hipsY = kHipHeight;
    Vector3 hips{0.0f};              // euler degrees
    float armL = 0.0f, armR = 0.0f;  // pitch; -90 points forward
    float armRoll = 0.0f;
    float legL = 0.0f, legR = 0.0f;
};

// Writes every joint on each call, including those the pose left at zero, so no limb keeps an
// angle from the pose before. Without Hips nothing is changed, and a missing limb is skipped.
void Apply(Transform& root, const Joints& j) {
    Transform* hips = root.Find("Hips");
    if (!hips) return;
    hips->SetLocalPosition({0.0f, j.hipsY, 0.0f});
    hips->SetLocalRotation(Mathf::Euler(j.hips));
    if (Transform* t = hips->Find("ArmL")) t->SetLocalRotation(Mathf::Euler(j.armL, 0.0f, -j.armRoll));
    if (Transform* t = hips->Find("ArmR")) t->SetLocalRotation(Mathf::Euler(j.armR, 0.0f, j.armRoll));
    if (Transform* t = hips->Find("LegL")) t->SetLocalRotation(Mathf::Euler(j.legL, 0.0f, 0.0f));
    if (Transform* t = hips->Find("LegR")) t->SetLocalRotation(Mathf::Euler(j.legR, 0.0f, 0.0f));
}

// One unit of phase is a full left-right cycle. With swing 28, phase 0.25 gives legL 28, legR -28
// and armL -16.8, with the hips at 0.9; at phase 0 the legs pass each other and the hips reach
// 0.94. The abs makes the body bob twice per cycle.
Joints Stride(float phase, float swing) {
    Joints j;
    const float s = std::sin(phase * kTau);
    j.legL = s * swing;
    j.legR = -s * swing;
    j.armL = -s * swing * 0.6f;
    j.armR = -70.0f;  // the gun stays up
    j.hipsY = kHipHeight + std::abs(std::cos(phase * kTau)) * 0.04f;
    return j;
}

Joints Aiming() {
    Joints j;
    j.armL = -80.0f;
    j.armR = -85.0f;
    j.legL = -8.0f;
    j.legR = 10.0f;
    return j;
}

AnimatorState State(std::string name, float length, bool loop, std::function<Joints(float)> pose) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.pose = [pose = std::move(pose)](Transform& root, float phase) { Apply(root, pose(phase)); };
    return s;
}

// Six ways to go down: backwards, forwards, to each side, on the knees, spun round.
Joints Fall(int kind, float phase) {
    // The fall is complete at phase 1 / 1.4, about 0.71, and the pose then holds. At t = 1 the
    // hips are at 0.2, except on the knees (kind 4), where they stop at 0.45.
    const float t = std::min(phase * 1.4f, 1.0f);
    Joints j;
    j.hipsY = kHipHeight - t * 0.7f;
    j.armL = -40.0f * t;
    j.armR = -20.0f * t;
    switch (kind) {
        case 0:
            j.hips.x = -85.0f * t;
            break;
        case 1:
            j.hips.x = 85.0f * t;
            break;
        case 2:
            j.hips.z = 85.0f * t;
            break;
        case 3:
            j.hips.z = -85.0f * t;
            break;
        case 4:
            j.hipsY = kHipHeight - t * 0.45f;
            j.legL = j.legR = -80.0f * t;
            j.hips.x = 30.0f * t;
            break;
        default:
            j.hips.y = 270.0f * t;
            j.hips.x = -80.0f * t;
            break;
    }
    return j;
}

AnimatorCondition If(const char* p) {
    return {AnimatorConditionMode::If, p, 0.0f};
}
AnimatorCondition IfNot(const char* p) {
    return {AnimatorConditionMode::IfNot, p, 0.0f};
}
AnimatorCondition Equals(const char* p, int v) {
    return {AnimatorConditionMode::Equals, p, static_cast<float>(v)};
}

std::shared_ptr<AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    // Death and Alert each go with a number that picks the variant. A Death_No outside 0 to 5
    // matches no death transition, while the set Death flag blocks the others, so the soldier
    // would stay in its current state.
    c->Bool("Idle").Bool("Walk").Bool("Run").Bool("Fire").Bool("Reload").Bool("Aim").Bool("Crouch");
    c->Bool("Death").Trigger("Alert").Trigger("Hit").Int("AlertNo").Int("Death_No");

    c->AddState(State("Idle", 2.0f, true, [](float p) {
        Joints j;
        j.armR = -35.0f;
        j.armL = -25.0f;
        j.hipsY = kHipHeight + std::sin(p * kTau) * 0.01f;
        return j;
    }));
    c->AddState(State("Walk", 1.1f, true, [](float p) { return Stride(p, 28.0f); }));
    c->AddState(State("Run", 0.6f, true, [](float p) {
        Joints j = Stride(p, 50.0f);
        j.hips.x = 12.0f;
        return j;
    }));
    c->AddState(State("Aim", 1.0f, true, [](float) { return Aiming(); }));
    AnimatorState fire = State("Fire", 0.5f, true, [](float p) {
        Joints j = Aiming();
        // -4 degrees at phase 0, -2 at 0.125 and level from 0.25 on, so the kick repeats at the
        // start of each loop.
        j.hips.x = -4.0f * std::max(0.0f, 1.0f - p * 4.0f);  // recoil
        return j;
    });
    fire.events.push_back({0.1f, "Shoot_Weapon", {}, true});
    fire.events.push_back({0.35f, "Stop_Muzzle", {}, true});
    c->AddState(std::move(fire));
    c->AddState(State("Reload", 1.8f, false, [](float p) {
        Joints j;
        j.armR = -50.0f;
        j.armL = -60.0f + std::sin(p * kTau * 2.0f) * 25.0f;
        j.armRoll = 20.0f;
        j.hips.x = 10.0f;
        return j;
    }));
    for (int k = 0; k < SoldierAnimator::kAlertCount; ++k)
        c->AddState(State("Alert" + std::to_string(k), 1.0f, false, [k](float p) {
            Joints j = Aiming();
            if (k == 0) j.hips.y = std::sin(p * kTau) * 35.0f;                   // looks round
            if (k == 1) j.armL = -150.0f * std::sin(p * 3.1415926f);             // waves the others on
            if (k == 2) j.hipsY = kHipHeight - 0.2f * std::sin(p * 3.1415926f);  // ducks
            return j;
        }));
    c->AddState(State("Hit", 0.44f, false, [](float p) {
        Joints j;
        const float k = std::sin(p * 3.1415926f);
        j.hips.x = -22.0f * k;
        j.armL = -30.0f - 40.0f * k;
        j.armR = -40.0f;
        return j;
    }));
    for (int k = 0; k < SoldierAnimator::kDeathCount; ++k)
        c->AddState(State("Death" + std::to_string(k), 1.2f, false, [k](float p) { return Fall(k, p); }));

    // Death wins over everything and is never left.
    for (int k = 0; k < SoldierAnimator::kDeathCount; ++k)
        c->AddTransition(
            {"", "Death" + std::to_string(k), {If("Death"), Equals("Death_No", k)}, false, 1.0f, 0.1f});
    // From here on each transition also requires Death to be clear, so a pose flag or a hit cannot
    // raise a fallen soldier while Death stays set.
    c->AddTransition({"", "Hit", {If("Hit"), IfNot("Death")}, false, 1.0f, 0.05f, true});
    for (int k = 0; k < SoldierAnimator::kAlertCount; ++k)
        c->AddTransition({"",
                          "Alert" + std::to_string(k),
                          {If("Alert"), Equals("AlertNo", k), IfNot("Death")},
                          false,
                          1.0f,
                          0.1f});
    for (const char* pose : {"Fire", "Reload", "Aim", "Run", "Walk", "Idle"})
        c->AddTransition({"", pose, {If(pose), IfNot("Death")}, false, 1.0f, 0.15f});
    // A pose whose flag was cleared settles back to standing.
    for (const char* pose : {"Fire", "Reload", "Aim", "Run", "Walk"})
        c->AddTransition({pose, "Idle", {IfNot(pose), IfNot("Death")}, false, 1.0f, 0.2f});
    // These have no flag to clear, so they return to Idle once they have played out. The alerts
    // are listed by name: a higher kAlertCount needs its new states added here too.
    for (const char* pose : {"Hit", "Alert0", "Alert1", "Alert2"})
        c->AddTransition({pose, "Idle", {IfNot("Death")}, true, 1.0f, 0.15f});
    return c;
}

}  // namespace

// Built on the first call and then kept. It is handed out as const because a change would reach
// all soldiers at once.
std::shared_ptr<const AnimatorController> SoldierAnimator::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

}  // namespace titan
