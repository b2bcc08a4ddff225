/*
 * Ties the coroutine types to the scheduler. A Sequence owns its frame until Release gives it up,
 * which awaiting it as a child does. Each awaiter finds the record of the suspending sequence
 * through its promise and passes the wait on to Scheduler.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SequenceState.h"

namespace titan {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The old frame is destroyed before the new one is taken, so without the self check a
        // self-move would destroy the frame it keeps.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    // Never started: nothing else owns the frame.
    if (handle_) handle_.destroy();
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    SequenceState* state = parent.promise().state;
    if (!state) return false;
    // false resumes the parent at once: the child finished without waiting.
    return Scheduler::StartChild(*state, child) != nullptr;
}

bool SequenceHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
}

void SequenceHandle::Stop() {
    if (auto s = state_.lock()) {
        if (Engine* engine = Engine::Current()) engine->scheduler().Stop(s);
    }
}

bool SequenceHandle::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    // An expired record counts as ended, so awaiting a default-constructed handle does not
    // suspend.
    return !s || s->done;
}

void SequenceHandle::Awaiter::await_suspend(Sequence::Handle h) {
    if (SequenceState* state = h.promise().state) {
        Scheduler::Suspend(*state, WaitKind::Child, 0.0, nullptr);
        // Suspend takes no target, so the awaited sequence is recorded here.
        state->waitingOn = target;
    }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    if (SequenceState* state = h.promise().state)
        Scheduler::Suspend(*state, kind, seconds, std::move(predicate));
}

WaitAwaiter Wait(float seconds) {
    return {WaitKind::Scaled, seconds, nullptr};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::Realtime, seconds, nullptr};
}
WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0, nullptr};
}
WaitAwaiter WaitFixed() {
    return {WaitKind::Fixed, 0.0, nullptr};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

}  // namespace titan
