/*
 * Plays the states of a shared controller on one object. Each Advance runs the clock through
 * transitions and events, then poses the object, then works out root motion, in that order.
 * current_ is the state playing and next_ the one being faded in, or -1 when there is no fade.
 * Parameters set by gameplay are read when transitions are tested. Event handlers may change the
 * state in the middle of a step, so serial_ counts state changes and lets playback notice and
 * stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {

constexpr int kMaxSegments = 8;          // transitions taken in one frame, so content loops cannot hang it
constexpr int kMaxLoopsPerFrame = 1000;  // event passes of a looping state in one frame
// Floor for state lengths and fade durations used as divisors, so a zero never divides.
constexpr float kMinLength = 1e-3f;

int TypeCode(AnimatorParameterType t) {
    return static_cast<int>(t);
}
constexpr int kFloat = static_cast<int>(AnimatorParameterType::Float);
constexpr int kInt = static_cast<int>(AnimatorParameterType::Int);
constexpr int kBool = static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTrigger = static_cast<int>(AnimatorParameterType::Trigger);
constexpr int kAnyType = -1;

float Length(const AnimatorState& s) {
    return std::max(s.length, kMinLength);
}

// Turns state seconds into the 0 to 1 phase a pose function takes. At 2.5 s in a 2 s state, a
// looping state gives 0.25 and a one-shot stays at 1.
float Phase(const AnimatorState& s, float seconds) {
    const float n = seconds / Length(s);
    return s.loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
}

// The normalized time at or after `now` at which an exit time is reached: once for a one-shot
// state or an exit time past the first loop, every loop otherwise.
float ExitCrossing(float now, float exitTime, bool loop) {
    if (!loop || exitTime >= 1.0f) return std::max(now, exitTime);
    // With now = 2.75 and an exit time of 0.5, this loop's crossing at 2.5 has passed, so the
    // answer is 3.5.
    float c = std::floor(now) + exitTime;
    if (c < now) c += 1.0f;
    return c;
}

}  // namespace

TITAN_DEFINE_COMPONENT(Animator)

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Bind(ClassBinder<Animator>& b) {
    b.Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .ReadOnly("currentState", &Animator::currentStateName)
        .ReadOnly("isInTransition", &Animator::IsInTransition)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", &Animator::Play);
}

void Animator::Awake() {
    AnimationSystem::EnsureInstalled();
}

// Replaces all playback state and resets the parameters to the new controller's defaults. Passing
// null leaves the animator idle, with current_ at -1. The serial is raised so that an event
// handler calling this stops the FireEvents loop it was called from.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    current_ = next_ = -1;
    time_ = nextTime_ = fade_ = 0.0f;
    ++serial_;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        params_[p.name] = Param{TypeCode(p.type), p.defaultFloat, p.defaultInt, p.defaultBool};
    current_ = controller_->defaultStateIndex();
}

// [SECTION] Parameters

void Animator::Warn(const std::string& name, const char* what) const {
    // One warning per name for the life of the animator, whichever problem came first, so a lookup
    // made every frame does not flood the log.
    if (!warned_.insert(name).second) return;
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Log::Warning("Animator on '" + owner + "': parameter '" + name + "' " + what);
}

Animator::Param* Animator::FindParam(const std::string& name, int type) const {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Warn(name, "does not exist");
        return nullptr;
    }
    Param& p = it->second;
    // A bool request also accepts a trigger, since both live in `b`; a trigger request does not
    // accept a plain bool.
    const bool fits = type == kAnyType || p.type == type || (type == kBool && p.type == kTrigger);
    if (!fits) {
        Warn(name, "is of another kind");
        return nullptr;
    }
    return &p;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, kBool)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name, kBool);
    return p && p->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, kInt)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name, kInt);
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, kFloat)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name, kFloat);
    return p ? p->f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, kTrigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, kTrigger)) p->b = false;
}

// Returns an empty Value for an unknown name; bools and triggers both come back as a bool.
Value Animator::GetParameterValue(const std::string& name) const {
    const Param* p = FindParam(name, kAnyType);
    if (!p) return {};
    if (p->type == kFloat) return Value(p->f);
    if (p->type == kInt) return Value(p->i);
    return Value(p->b);
}

// Converts the value to the parameter's own type. If it does not convert, the parameter keeps its
// old value and the result is false.
bool Animator::SetParameterValue(const std::string& name, const Value& value) {
    Param* p = FindParam(name, kAnyType);
    if (!p) return false;
    if (p->type == kFloat) {
        auto f = value.AsFloat();
        if (f) p->f = *f;
        return f.has_value();
    }
    if (p->type == kInt) {
        auto i = value.AsInt();
        if (i) p->i = *i;
        return i.has_value();
    }
    auto b = value.AsBool();
    if (b) p->b = *b;
    return b.has_value();
}

// [SECTION] States

const AnimatorState* Animator::State(int index) const {
    if (!controller_ || index < 0 || index >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[static_cast<size_t>(index)];
}

// Makes `state` current at once, or starts a fade towards it. A zero duration, no current state,
// or the state already playing all cut straight to time 0 and drop any fade under way. An index
// with no state changes nothing. During a fade current_ stays the outgoing state until Run
// completes it.
void Animator::Enter(int state, float duration) {
    if (!State(state)) return;
    ++serial_;
    if (duration <= 0.0f || current_ < 0 || state == current_) {
        current_ = state;
        time_ = 0.0f;
        next_ = -1;
        return;
    }
    next_ = state;
    nextTime_ = 0.0f;
    // Records where the parts stand now; ApplyPose puts them back to this before each of the two
    // poses it blends. Index 0, the object itself, is left out, as the blend covers only its
    // descendants.
    fadeBase_.clear();
    std::vector<GameObject*> objects;
    gameObject()->CollectSubtree(objects, true);
    for (size_t i = 1; i < objects.size(); ++i) {
        Transform* t = objects[i]->transform();
        fadeBase_.emplace_back(Ref<Transform>(t), std::make_pair(t->localPosition(), t->localRotation()));
    }
    fade_ = 0.0f;
    fadeDuration_ = duration;
}

// A zero duration means a hard cut, which also restarts the state if it is already playing.
void Animator::Play(const std::string& stateName) {
    CrossFade(stateName, 0.0f);
}

void Animator::CrossFade(const std::string& stateName, float duration) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        // The prefix keeps state names apart from parameter names, which share the same set.
        if (warned_.insert("state:" + stateName).second)
            Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                         "': no state named '" + stateName + "'");
        return;
    }
    Enter(index, duration);
}

AnimatorStateInfo Animator::StateInfo(int index, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = State(index);
    if (!s) return info;
    info.name = s->name;
    info.fullPath = controller_->layerName + "." + s->name;
    info.length = s->length;
    info.speed = s->speed;
    info.loop = s->loop;
    // Not wrapped or clamped: 2.5 in a looping state means halfway through the third loop.
    info.normalizedTime = time / Length(*s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return StateInfo(current_, time_);
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
    return StateInfo(next_, nextTime_);
}

// [SECTION] Transitions

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, and an empty list holds. A missing parameter fails the transition
    // without a warning.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it == params_.end()) return false;
        const Param& p = it->second;
        // Bools and triggers compare as 1 or 0, so the numeric modes work on them too.
        const float v = p.type == kFloat ? p.f
                        : p.type == kInt ? static_cast<float>(p.i)
                                         : (p.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    // Uses up the triggers this transition tested, so one SetTrigger drives one transition. This
    // comes before Enter, so the next ReadyTransition in the same frame already sees them cleared.
    for (const AnimatorCondition& c : t.conditions)
        if (auto it = params_.find(c.parameter); it != params_.end() && it->second.type == kTrigger)
            it->second.b = false;
    Enter(controller_->FindState(t.to), t.duration);
}

// Any-state transitions first, then the current state's own, each in the order content listed them.
const AnimatorTransition* Animator::ReadyTransition() const {
    const AnimatorState* s = State(current_);
    if (!s) return nullptr;
    const float now = time_ / Length(*s);
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (pass == 0 ? !t.from.empty() : t.from != s->name) continue;
            if (pass == 0 && !t.canTransitionToSelf && t.to == s->name) continue;
            // A looping state with an exit time below 1 is left to NextExitTransition. Its
            // unwrapped time stays past 0.5 for good after the first half loop, so this test would
            // let it leave at any point of a later loop.
            if (t.hasExitTime && ((s->loop && t.exitTime < 1.0f) || now < t.exitTime)) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

// Finds the current state's own exit-time transition that comes due soonest, among those whose
// conditions hold now; on a tie the first listed wins. The output is in state seconds, before
// speed is applied, and is set only when a transition is returned. In a 2 s state at 1 s, an exit
// time of 0.75 gives 0.5.
const AnimatorTransition* Animator::NextExitTransition(float& stateSecondsUntil) const {
    const AnimatorState* s = State(current_);
    if (!s) return nullptr;
    const float now = time_ / Length(*s);
    const AnimatorTransition* best = nullptr;
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (!t.hasExitTime || t.from != s->name || !ConditionsHold(t)) continue;
        const float until = (ExitCrossing(now, t.exitTime, s->loop) - now) * Length(*s);
        if (!best || until < stateSecondsUntil) {
            best = &t;
            stateSecondsUntil = until;
        }
    }
    return best;
}

// [SECTION] Playback

bool Animator::FireEvents(const AnimatorState& s, float from, float to) {
    // Sends the events that lie between two state times. Returns false as soon as a handler has
    // changed the state or switched the animator off, and the caller must then stop, because `s`
    // may no longer be the state playing.
    if (s.events.empty() || !(to > from)) return true;
    const float length = Length(s);
    std::vector<std::pair<float, const AnimationEvent*>> order;
    order.reserve(s.events.size());
    for (const AnimationEvent& e : s.events)
        order.emplace_back(e.normalized ? e.time * length : e.time, &e);
    // A stable sort, so events at the same time fire in the order they were listed.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });

    const int serial = serial_;
    // The serial is compared after each message, since a handler may call Play or SetController.
    auto fire = [&](const AnimationEvent& e) {
        gameObject()->SendMessage(e.function, e.argument);
        return serial_ == serial && isActiveAndEnabled();
    };
    // Half-open [from, to): an event at 0 fires on the first frame, and an event shared by the end
    // of one loop and the start of the next fires once.
    if (!s.loop) {
        // A one-shot's time runs on past its length, so an event exactly at the end fires on the
        // step that moves beyond it.
        for (auto& [at, e] : order)
            if (at >= from && at < to && !fire(*e)) return false;
        return true;
    }
    // Walks each loop the step touches. With length 1 and a step from 0.9 to 2.1, an event at 0.5
    // fires once, at 1.5, and an event at 0 fires twice, at 1 and 2.
    const double first = std::floor(static_cast<double>(from) / length);
    const double last = std::min(std::floor(static_cast<double>(to) / length), first + kMaxLoopsPerFrame);
    for (double k = first; k <= last; k += 1.0) {
        for (auto& [at, e] : order) {
            const double t = k * length + at;
            if (t >= from && t < to && !fire(*e)) return false;
        }
    }
    return true;
}

// Spends the frame's time in segments, each ending at an exit time or at the end of the frame.
// Returns false when an event interrupted playback; the rest of the frame's time is then dropped.
bool Animator::Run(float deltaTime) {
    float left = deltaTime;
    for (int segment = 0; segment < kMaxSegments && current_ >= 0; ++segment) {
        // No transition is looked for while a fade is running. Taking one uses a segment but no
        // time, and it can happen even when the frame's time is zero.
        if (next_ < 0) {
            if (const AnimatorTransition* t = ReadyTransition()) {
                Take(*t);
                continue;
            }
        }
        if (!(left > 0.0f)) return true;
        const AnimatorState& s = *State(current_);
        const float stateSpeed = std::max(s.speed, 0.0f);
        float step = left;
        const AnimatorTransition* exit = nullptr;
        float until = 0.0f;
        // Cuts the step short so that the transition is taken at its exit time and the remainder
        // plays on afterwards. With 0.1 s left, 0.04 state seconds to go and speed 2, the step is
        // 0.02 s and 0.08 s remains. A speed of zero never reaches the exit and would divide by
        // zero.
        if (next_ < 0 && stateSpeed > 0.0f) {
            exit = NextExitTransition(until);
            if (exit && until / stateSpeed <= step)
                step = until / stateSpeed;
            else
                exit = nullptr;
        }
        const float from = time_;
        time_ += step * stateSpeed;
        if (!FireEvents(s, from, time_)) return false;
        // FireEvents returned true, so no handler has changed the state and next_ is still the one
        // this step began with.
        if (next_ >= 0) {
            const AnimatorState& n = *State(next_);
            const float nextFrom = nextTime_;
            nextTime_ += step * std::max(n.speed, 0.0f);
            if (!FireEvents(n, nextFrom, nextTime_)) return false;
            // The fade counts animator seconds, not scaled by either state's speed.
            fade_ += step;
            if (fade_ >= fadeDuration_) {
                current_ = next_;
                // The incoming state keeps the time it gained during the fade, so its motion
                // carries on without a jump.
                time_ = nextTime_;
                next_ = -1;
            }
        }
        left -= step;
        if (exit)
            Take(*exit);
        else if (left <= 0.0f)
            return true;
    }
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState* s = State(current_);
    if (!s) return;
    Transform& root = *transform();
    const AnimatorState* n = State(next_);
    // Without a fade, or when the incoming state has no pose function, the current state's pose is
    // used alone.
    if (!n || !n->pose) {
        if (s->pose) s->pose(root, Phase(*s, time_));
        return;
    }
    // A cross-fade blends the two poses over the object's descendants, each posed from the rest
    // pose the fade started from, so a part only one state moves still blends.
    auto restore = [this] {
        for (auto& [ref, pose] : fadeBase_)
            if (Transform* t = ref.get()) {
                t->SetLocalPosition(pose.first);
                t->SetLocalRotation(pose.second);
            }
    };
    auto snapshot = [this](std::vector<std::pair<Vector3, Quaternion>>& out) {
        out.clear();
        for (auto& [ref, pose] : fadeBase_) {
            Transform* t = ref.get();
            // A destroyed part still gets an entry, so both lists keep the same indices as
            // fadeBase_.
            out.emplace_back(t ? t->localPosition() : pose.first, t ? t->localRotation() : pose.second);
        }
    };
    std::vector<std::pair<Vector3, Quaternion>> a, b;
    restore();
    if (s->pose) s->pose(root, Phase(*s, time_));
    snapshot(a);
    // Undoes the first pose, so the second does not inherit parts that only the outgoing state
    // moved.
    restore();
    n->pose(root, Phase(*n, nextTime_));
    snapshot(b);
    // The incoming share of the blend: 0.1 s into a 0.4 s fade gives 0.25. Only position and
    // rotation are mixed; scale stays as the pose functions left it.
    const float w = std::clamp(fade_ / std::max(fadeDuration_, kMinLength), 0.0f, 1.0f);
    for (size_t i = 0; i < fadeBase_.size(); ++i) {
        if (Transform* t = fadeBase_[i].first.get()) {
            t->SetLocalPosition(glm::mix(a[i].first, b[i].first, w));
            t->SetLocalRotation(glm::slerp(a[i].second, b[i].second, w));
        }
    }
}

// Works out how far the states move the object this frame, offers it to the other components, and
// applies it here only if none of them read it.
void Animator::ApplyRootMotion(float deltaTime) {
    deltaPosition_ = Vec3::zero;
    deltaRotation_ = kIdentityRotation;
    const AnimatorState* s = State(current_);
    if (!s) return;
    auto motion = [&](const AnimatorState& st, float seconds, float weight) {
        const float dt = deltaTime * std::max(st.speed, 0.0f) * weight;
        // The state's velocity is in the object's own axes and is turned into world space here.
        // Turn speed is in degrees per second: 90 over 0.02 s at weight 0.75 adds 1.35 degrees.
        if (st.rootVelocity)
            deltaPosition_ += transform()->rotation() * (st.rootVelocity(Phase(st, seconds)) * dt);
        if (st.rootTurnSpeed != 0.0f)
            deltaRotation_ =
                glm::angleAxis(st.rootTurnSpeed * dt * Mathf::kDeg2Rad, Vec3::up) * deltaRotation_;
    };
    const AnimatorState* n = State(next_);
    const float w = n ? std::clamp(fade_ / std::max(fadeDuration_, kMinLength), 0.0f, 1.0f) : 0.0f;
    motion(*s, time_, 1.0f - w);
    if (n) motion(*n, nextTime_, w);

    // Cleared just before the callbacks, so only a read made from here on counts as a component
    // taking over the motion.
    deltaRead_ = false;
    // Collected as Refs first, because a callback may add, remove or destroy components while the
    // list is being walked.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject()->components())
        if (c.get() != this && c.get() != transform()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled() && !c->pendingDestroy())
            c->OnAnimatorMove();
    // A callback may also have switched the animator off, so that is checked again before moving
    // the object.
    if (applyRootMotion && !deltaRead_ && isActiveAndEnabled()) {
        Transform* t = transform();
        t->SetPositionAndRotation(t->position() + deltaPosition_, deltaRotation_ * t->rotation());
    }
}

// Reading either delta marks the motion as handled, and ApplyRootMotion then leaves the transform
// alone for this frame.
const Vector3& Animator::deltaPosition() const {
    deltaRead_ = true;
    return deltaPosition_;
}

const Quaternion& Animator::deltaRotation() const {
    deltaRead_ = true;
    return deltaRotation_;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || current_ < 0) return;
    // A negative speed counts as zero. At zero, ready transitions are still taken and the pose is
    // still applied.
    const float dt = deltaTime * std::max(speed, 0.0f);
    Run(dt);
    // An event fired in Run may have switched the object off, in which case it is neither posed
    // nor moved.
    if (!isActiveAndEnabled()) return;
    ApplyPose();
    ApplyRootMotion(dt);
}

}  // namespace titan
