/*
 * Moves, scales and rotates objects over time from parameter tables. The public calls go through
 * Start, which reads the table into a Tween and adds it to the shared list gTweens. Advance then
 * steps the list: it waits out the delay, lets Begin fix the start, end and duration once, and
 * applies the eased value between them. Replacing, stopping and finishing only mark a tween dead;
 * Advance erases the marked ones at the end of its pass and sends the completion messages after
 * that.
 */
#include "engine/services/Tweens.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {

enum class Kind { Move, Scale, Rotate };

struct Tween {
    Ref<GameObject> target;
    Kind kind = Kind::Move;
    bool relative = false;  // a By tween
    TweenArgs args;
    // Set by Begin, so neither holds a real value until started is true. PingPong swaps them at
    // each end.
    Vector3 from{0.0f}, to{0.0f};
    double duration = 1.0;
    double delay = 0.0;
    // Seconds into the current lap, not since the tween was created.
    double elapsed = 0.0;
    // Above 0 it makes Begin replace duration; otherwise it has no effect.
    float speed = 0.0f;
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    std::string onComplete;
    bool started = false;
    bool dead = false;
    // Advance skips a tween in the frame it was created.
    int64_t createdFrame = 0;
};

// Shared pointers let Advance walk a copy of the list while its changes still reach the same Tween
// objects.
std::vector<std::shared_ptr<Tween>> gTweens;

// The comma expression makes the registration run while this constant is initialised; its value
// isn't needed.
[[maybe_unused]] const bool kRegistered = (ClassWideReset::Register([] { Tweens::Reset(); }), true);

template <class E>
float Run(const E& easing, float p) {
    // Running each curve from 0 to 1 gives a plain fraction, which Advance multiplies by the
    // distance from start to end.
    return easing.run(p, 0.0f, 1.0f);
}

// ParseEase casts an index in this table straight to EaseType, so the order must match the enum.
// The assert below catches a missing name but not two swapped ones.
constexpr const char* kEaseNames[] = {
    "linear",          "easeInQuad",  "easeOutQuad",  "easeInOutQuad",  "easeInCubic",   "easeOutCubic",
    "easeInOutCubic",  "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",   "easeOutQuint",
    "easeInOutQuint",  "easeInSine",  "easeOutSine",  "easeInOutSine",  "easeInExpo",    "easeOutExpo",
    "easeInOutExpo",   "easeInCirc",  "easeOutCirc",  "easeInOutCirc",  "easeInBounce",  "easeOutBounce",
    "easeInOutBounce", "easeInBack",  "easeOutBack",  "easeInOutBack",  "easeInElastic", "easeOutElastic",
    "easeInOutElastic"};
static_assert(std::size(kEaseNames) == static_cast<size_t>(EaseType::Count));

bool SameNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal would read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Must read the same space that Apply writes, or the tween would jump on its first step. The
// target must be alive; Advance checks that before calling Begin.
Vector3 Current(const Tween& t) {
    Transform* tr = t.target->transform();
    switch (t.kind) {
        case Kind::Move:
            return t.isLocal ? tr->localPosition() : tr->position();
        case Kind::Scale:
            return tr->localScale();
        case Kind::Rotate:
            return t.isLocal ? tr->localEulerAngles() : tr->eulerAngles();
    }
    return Vector3{0.0f};
}

void Apply(const Tween& t, const Vector3& v) {
    Transform* tr = t.target->transform();
    switch (t.kind) {
        case Kind::Move:
            t.isLocal ? tr->SetLocalPosition(v) : tr->SetPosition(v);
            break;
        case Kind::Scale:
            tr->SetLocalScale(v);
            break;  // a world scale cannot be set under a rotated parent
        case Kind::Rotate:
            t.isLocal ? tr->SetLocalEulerAngles(v) : tr->SetEulerAngles(v);
            break;
    }
}

const char* TargetKey(Kind kind) {
    switch (kind) {
        case Kind::Move:
            return "position";
        case Kind::Scale:
            return "scale";
        case Kind::Rotate:
            return "rotation";
    }
    return "position";
}

// Works out the end values once the delay is over: the object may have moved meanwhile.
void Begin(Tween& t) {
    // Begin runs once per tween, so looping By tweens repeat the same stretch: a MoveBy of 2 from
    // x = 5 goes 5 to 7 on each lap and doesn't creep on to 9.
    t.started = true;
    t.from = Current(t);
    const TweenArgs& a = t.args;
    if (t.relative) {
        // With no amount the neutral value is used, factor 1 for scale and offset 0 otherwise, so
        // an axis that isn't named stays unchanged.
        Vector3 amount = a.GetVector3("amount").value_or(t.kind == Kind::Scale ? Vec3::one : Vec3::zero);
        for (int i = 0; i < 3; ++i) {
            static constexpr const char* kAxes[] = {"x", "y", "z"};
            if (a.Has(kAxes[i])) amount[i] = a.GetFloat(kAxes[i], amount[i]);
        }
        switch (t.kind) {
            case Kind::Move:
                t.to = t.from + amount;
                break;
            case Kind::Scale:
                t.to = t.from * amount;
                break;
            case Kind::Rotate:
                // Amounts are turns, so 0.25 adds 90 degrees. The short-way step below is left out
                // here, which lets an amount of 2 make two full turns.
                t.to = t.from + amount * 360.0f;
                break;
        }
    } else {
        // Starting from the current value keeps each component that the table doesn't name.
        t.to = t.from;
        const Value* whole = a.Find(TargetKey(t.kind));
        if (whole) {
            if (auto v = whole->AsVector3())
                t.to = *v;
            else if (auto f = whole->AsFloat(); f && t.kind == Kind::Rotate)
                t.to.z = *f;
        }
        static constexpr const char* kAxes[] = {"x", "y", "z"};
        // Single axes come after the whole vector and so override it: position (1, 2, 3) with y =
        // 5 ends at (1, 5, 3).
        for (int i = 0; i < 3; ++i)
            if (a.Has(kAxes[i])) t.to[i] = a.GetFloat(kAxes[i], t.to[i]);
        if (t.kind == Kind::Rotate) {
            // Turn the short way round, as a door or a dial would.
            for (int i = 0; i < 3; ++i) {
                // From 350 to 10 the difference is -340, which becomes 20, so the end is 370 and
                // the turn goes forward 20 degrees. The end may therefore lie outside 0..360.
                float d = std::fmod(t.to[i] - t.from[i], 360.0f);
                if (d > 180.0f) d -= 360.0f;
                if (d < -180.0f) d += 360.0f;
                t.to[i] = t.from[i] + d;
            }
        }
    }
    // Comes last because it needs the final distance: 10 units at speed 5 take 2 seconds. For
    // RotateTo the shortened turn is what counts. No distance gives duration 0, which ends on the
    // first step.
    if (t.speed > 0.0f) t.duration = glm::length(t.to - t.from) / t.speed;
}

// Reads every option up front except the target values, which stay in the copied args until Begin.
// A null target is ignored.
void Start(GameObject* target, Kind kind, bool relative, const TweenArgs& args) {
    if (!target) return;
    // The replaced tween stops where it is and sends no completion message; the new one later
    // starts from the value the object has then.
    for (auto& t : gTweens)
        if (!t->dead && t->kind == kind && t->target.get() == target) t->dead = true;
    auto t = std::make_shared<Tween>();
    t->target = Ref<GameObject>(target);
    t->kind = kind;
    t->relative = relative;
    t->args = args;
    // With 0 as the first argument, std::max turns a negative time into 0, and a NaN as well,
    // since comparisons with NaN are false.
    t->duration = std::max(0.0f, args.GetFloat("time", 1.0f));
    t->speed = args.GetFloat("speed", 0.0f);
    t->delay = std::max(0.0f, args.GetFloat("delay", 0.0f));
    t->ease = Tweens::ParseEase(args);
    const int loop = args.GetInt("loopType", 0);
    // The range check precedes the cast, so a number outside 0..2 means no loop.
    t->loop = loop >= 0 && loop <= 2 ? static_cast<LoopType>(loop) : LoopType::None;
    t->isLocal = args.GetBool("isLocal", false);
    t->ignoreTimeScale = args.GetBool("ignoretimescale", false);
    t->onComplete = args.GetString("oncomplete");
    t->createdFrame = Time::frameCount();
    if (!std::isfinite(t->duration) || !std::isfinite(t->delay)) {
        Log::Warning("Tweens: " + target->name() + " got a time or delay that is not a number; ignored");
        return;
    }
    gTweens.push_back(std::move(t));
}

}  // namespace

float Tweens::Ease(EaseType ease, float p) {
    using E = tweeny::easing;
    // Exact ends: some curves only come close (2^-10 for the exponential ones).
    if (!(p > 0.0f)) return 0.0f;
    // Past this point p lies strictly between 0 and 1. The negated test above also sends NaN to 0.
    if (p >= 1.0f) return 1.0f;
    switch (ease) {
        case EaseType::Linear:
            return Run(E::linear, p);
        case EaseType::EaseInQuad:
            return Run(E::quadraticIn, p);
        case EaseType::EaseOutQuad:
            return Run(E::quadraticOut, p);
        case EaseType::EaseInOutQuad:
            return Run(E::quadraticInOut, p);
        case EaseType::EaseInCubic:
            return Run(E::cubicIn, p);
        case EaseType::EaseOutCubic:
            return Run(E::cubicOut, p);
        case EaseType::EaseInOutCubic:
            return Run(E::cubicInOut, p);
        case EaseType::EaseInQuart:
            return Run(E::quarticIn, p);
        case EaseType::EaseOutQuart:
            return Run(E::quarticOut, p);
        case EaseType::EaseInOutQuart:
            return Run(E::quarticInOut, p);
        case EaseType::EaseInQuint:
            return Run(E::quinticIn, p);
        case EaseType::EaseOutQuint:
            return Run(E::quinticOut, p);
        case EaseType::EaseInOutQuint:
            return Run(E::quinticInOut, p);
        case EaseType::EaseInSine:
            return Run(E::sinusoidalIn, p);
        case EaseType::EaseOutSine:
            return Run(E::sinusoidalOut, p);
        case EaseType::EaseInOutSine:
            return Run(E::sinusoidalInOut, p);
        case EaseType::EaseInExpo:
            return Run(E::exponentialIn, p);
        case EaseType::EaseOutExpo:
            return Run(E::exponentialOut, p);
        case EaseType::EaseInOutExpo:
            return Run(E::exponentialInOut, p);
        case EaseType::EaseInCirc:
            return Run(E::circularIn, p);
        case EaseType::EaseOutCirc:
            return Run(E::circularOut, p);
        case EaseType::EaseInOutCirc:
            return Run(E::circularInOut, p);
        case EaseType::EaseInBounce:
            return Run(E::bounceIn, p);
        case EaseType::EaseOutBounce:
            return Run(E::bounceOut, p);
        case EaseType::EaseInOutBounce:
            return Run(E::bounceInOut, p);
        case EaseType::EaseInBack:
            return Run(E::backIn, p);
        case EaseType::EaseOutBack:
            return Run(E::backOut, p);
        case EaseType::EaseInOutBack:
            return Run(E::backInOut, p);
        case EaseType::EaseInElastic:
            return Run(E::elasticIn, p);
        case EaseType::EaseOutElastic:
            return Run(E::elasticOut, p);
        case EaseType::EaseInOutElastic:
            return Run(E::elasticInOut, p);
        case EaseType::Count:
            break;
    }
    // Reached for Count or a value outside the enum, which then eases linearly.
    return p;
}

// Text is matched against the names first, then tried as a number. Numbers outside 0..30 give
// linear, so the result is never Count.
EaseType Tweens::ParseEase(const TweenArgs& args) {
    const Value* v = args.Find("easeType");
    if (!v) return EaseType::Linear;
    if (auto name = v->AsString()) {
        for (size_t i = 0; i < std::size(kEaseNames); ++i)
            if (SameNoCase(*name, kEaseNames[i])) return static_cast<EaseType>(i);
        if (auto n = v->AsInt())
            return *n >= 0 && *n < static_cast<int>(EaseType::Count) ? static_cast<EaseType>(*n)
                                                                     : EaseType::Linear;
        return EaseType::Linear;
    }
    const int n = v->AsInt().value_or(0);
    return n >= 0 && n < static_cast<int>(EaseType::Count) ? static_cast<EaseType>(n) : EaseType::Linear;
}

void Tweens::MoveTo(GameObject* target, const TweenArgs& args) {
    Start(target, Kind::Move, false, args);
}
void Tweens::MoveBy(GameObject* target, const TweenArgs& args) {
    Start(target, Kind::Move, true, args);
}
void Tweens::ScaleTo(GameObject* target, const TweenArgs& args) {
    Start(target, Kind::Scale, false, args);
}
void Tweens::ScaleBy(GameObject* target, const TweenArgs& args) {
    Start(target, Kind::Scale, true, args);
}
void Tweens::RotateTo(GameObject* target, const TweenArgs& args) {
    Start(target, Kind::Rotate, false, args);
}
void Tweens::RotateBy(GameObject* target, const TweenArgs& args) {
    Start(target, Kind::Rotate, true, args);
}

// Leaves the object at its present value and sends no completion message. A null target doesn't
// mean all tweens, as it does in Count; it matches only those whose object is gone.
void Tweens::Stop(GameObject* target) {
    for (auto& t : gTweens)
        if (t->target.get() == target) t->dead = true;
}

int Tweens::Count(GameObject* target) {
    int n = 0;
    // Stopped tweens and those of destroyed objects can stay in the list until the next Advance,
    // so both are filtered out here.
    for (auto& t : gTweens)
        if (!t->dead && t->target && (!target || t->target.get() == target)) ++n;
    return n;
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    // Completion messages may start or stop tweens: they go out after the pass, on a snapshot.
    const auto snapshot = gTweens;
    // Holds Refs rather than raw pointers, as an earlier message may destroy a later target.
    std::vector<std::pair<Ref<GameObject>, std::string>> completions;
    for (const auto& tp : snapshot) {
        Tween& t = *tp;
        if (t.dead) continue;
        GameObject* target = t.target.get();
        if (!target) {
            t.dead = true;
            continue;
        }
        // Skipping before any time is taken off freezes both the delay and the progress of an
        // inactive object.
        if (!target->activeInHierarchy() || t.createdFrame == Time::frameCount()) continue;
        double dt = t.ignoreTimeScale ? unscaledDelta : scaledDelta;
        if (t.delay > 0.0) {
            t.delay -= dt;
            if (t.delay > 0.0) continue;
            // Time left over after the delay goes into the movement: a delay of 0.25 with a step
            // of 0.5 leaves 0.25 to play, so the timing doesn't depend on the frame rate.
            dt = -t.delay;
            t.delay = 0.0;
        }
        if (!t.started) Begin(t);
        t.elapsed += dt;
        // The tolerance absorbs rounding in the summed steps, and the duration test keeps the
        // division below from dividing by zero.
        const bool ended = t.duration <= 1e-6 || t.elapsed >= t.duration - 1e-6;
        const float p = ended ? 1.0f : static_cast<float>(t.elapsed / t.duration);
        // Computed from the fixed ends rather than added to the last value, so errors don't build
        // up. Back and elastic curves pass outside 0..1, which overshoots the target on purpose.
        Apply(t, t.from + (t.to - t.from) * Ease(t.ease, p));
        if (!ended) continue;
        // Queued before the loop choice, so a looping tween reports the end of each lap as well.
        if (!t.onComplete.empty()) completions.emplace_back(t.target, t.onComplete);
        switch (t.loop) {
            case LoopType::None:
                t.dead = true;
                break;
            case LoopType::Loop:
            case LoopType::PingPong:
                if (t.loop == LoopType::PingPong) std::swap(t.from, t.to);
                // A zero-length loop would spin: it simply holds the end value.
                t.elapsed = t.duration > 1e-6 ? std::fmod(t.elapsed, t.duration) : 0.0;
                // An end reached through the tolerance, such as 0.9999995 of 1, survives fmod
                // unchanged and would end again on the next step.
                if (t.elapsed >= t.duration - 1e-6) t.elapsed = 0.0;
                break;
        }
    }
    // Erasing before the messages go out means a handler that starts a tween adds to an already
    // tidied list.
    std::erase_if(gTweens, [](const std::shared_ptr<Tween>& t) { return t->dead; });
    for (auto& [target, op] : completions)
        if (GameObject* o = target.get()) o->SendMessage(op);
}

void Tweens::Reset() {
    gTweens.clear();
}

}  // namespace titan
