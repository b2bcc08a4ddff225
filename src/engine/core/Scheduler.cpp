/*
 * Runs coroutine sequences and delayed calls on behalf of components. A sequence runs at once up
 * to its first wait, and Suspend records what it waits for; RunSequences then polls the waits,
 * while RunAfterFixedStep serves those tied to the fixed step. Finish is the common end for
 * completed, failed and stopped sequences, and wakes a parent whose child completed. Delayed calls
 * sit in invokes_ until RunInvokes finds them due. Both lists tie an entry to its owner by pointer
 * and handle, and the owner's counters let queries skip the scan.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace titan {

Scheduler::~Scheduler() {
    Clear();
}

// [SECTION] Sequences

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
    // Release hands over the coroutine, so from here each path must either destroy it or launch
    // it.
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    if (!owner.IsAlive() || owner.pendingDestroy() || !owner.gameObject()->activeInHierarchy()) {
        Log::Warning("Sequence of " + owner.GetType().name() + " couldn't be started because the object '" +
                     owner.gameObject()->name() + "' is inactive");
        handle.destroy();
        return {};
    }
    return SequenceHandle(Launch(owner, handle));
}

std::shared_ptr<SequenceState> Scheduler::Launch(Component& owner, Sequence::Handle handle) {
    auto state = std::make_shared<SequenceState>();
    state->handle = handle;
    state->owner = &owner;
    state->ownerHandle = owner.handle();
    // A raw back pointer through which the coroutine's own code can reach its state.
    handle.promise().state = state.get();
    owner.sequenceCount_++;
    // Listed before it first runs, because StartChild searches this list for the parent when that
    // first stretch starts a child. The state may already be done on return.
    sequences_.push_back(state);
    Resume(state);
    return state;
}

std::shared_ptr<SequenceState> Scheduler::StartChild(SequenceState& parent, Sequence::Handle child) {
    Engine* engine = Engine::Current();
    if (!child || !engine || !ObjectTable::Resolve(parent.ownerHandle)) {
        if (child) child.destroy();
        return nullptr;
    }
    // Only a reference to the parent is at hand, so its shared pointer is looked up for the
    // child's link back.
    auto parentPtr =
        std::find_if(engine->scheduler().sequences_.begin(), engine->scheduler().sequences_.end(),
                     [&](const auto& s) { return s.get() == &parent; });
    auto childState = std::make_shared<SequenceState>();
    childState->handle = child;
    childState->owner = parent.owner;
    childState->ownerHandle = parent.ownerHandle;
    if (parentPtr != engine->scheduler().sequences_.end()) childState->parent = *parentPtr;
    child.promise().state = childState.get();
    parent.owner->sequenceCount_++;
    engine->scheduler().sequences_.push_back(childState);
    engine->scheduler().Resume(childState);
    // Null tells the caller there is nothing to wait for. The parent has not been suspended yet,
    // so the child's Finish did not try to resume it.
    if (childState->done) return nullptr;
    // Suspend clears waitingOn, so the child must be stored after it.
    Suspend(parent, WaitKind::Child, 0.0, nullptr);
    parent.waitingOn = childState;
    return childState;
}

void Scheduler::Suspend(SequenceState& state, WaitKind kind, double seconds,
                        std::function<bool()> predicate) {
    state.wait = kind;
    // Ready compares against this frame, so even a wait of zero seconds lasts until the next one.
    state.suspendedFrame = Time::frameCount();
    state.predicate = std::move(predicate);
    state.waitingOn.reset();
    switch (kind) {
        case WaitKind::Scaled:
            // A wait of 2.5 seconds begun at time 10 ends at 12.5.
            state.until = static_cast<double>(Time::time()) + seconds;
            break;
        case WaitKind::Realtime:
            state.until = static_cast<double>(Time::unscaledTime()) + seconds;
            break;
        case WaitKind::Fixed:
            // RunAfterFixedStep raises the counter before it compares. A wait begun at count 7
            // resumes at 8, and if it waits again in that pass it stores 8 and is left for step 9.
            if (Engine* engine = Engine::Current()) state.fixedStep = engine->scheduler().fixedSteps_;
            break;
        default:
            break;
    }
}

void Scheduler::Resume(const std::shared_ptr<SequenceState>& state) {
    // A coroutine that is already running must not be resumed again from within itself.
    if (state->done || state->running) return;
    state->wait = WaitKind::None;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // A stop requested while the coroutine ran takes effect here, once it has given control back.
    if (state->handle.done() || state->stopRequested) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<SequenceState>& state) {
    if (state->done) return;
    // Set first, because destroying the frame runs the destructors of its locals, and a Stop from
    // there must find nothing left to do.
    state->done = true;
    bool completed = state->handle && state->handle.done() && !state->stopRequested;
    if (state->handle) {
        // Rethrown only to read its text for the log. A failed sequence does not count as
        // completed, so its parent is not resumed from here; it goes on when RunSequences next
        // finds the child done.
        if (auto error = state->handle.promise().error) {
            completed = false;
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("A sequence of " +
                       (ObjectTable::Resolve(state->ownerHandle) ? state->owner->GetType().name()
                                                                 : std::string("a removed component")) +
                       " stopped: " + what);
        }
        state->handle.destroy();
        state->handle = nullptr;
    }
    // The raw owner pointer may be used only while the handle still resolves.
    if (ObjectTable::Resolve(state->ownerHandle)) state->owner->sequenceCount_--;
    // A child started by this sequence ends with it.
    if (auto child = state->waitingOn.lock(); child && child->parent.lock() == state) Stop(child);
    if (completed) {
        // The parent goes on in the same frame as its child ends, provided it still waits for this
        // very child.
        if (auto parent = state->parent.lock();
            parent && !parent->done && parent->wait == WaitKind::Child && parent->waitingOn.lock() == state)
            Resume(parent);
    }
}

void Scheduler::Stop(const std::shared_ptr<SequenceState>& state) {
    if (!state || state->done) return;
    if (state->running) {
        // It stopped itself: it ends at its next wait.
        state->stopRequested = true;
        return;
    }
    // Marks the end as a stop, so Finish does not resume the parent directly.
    state->stopRequested = true;
    Finish(state);
}

void Scheduler::StopAllOf(Component& owner) {
    if (owner.sequenceCount_ <= 0) return;
    // Stopping a sequence can run code that starts others, so the loop goes by index, reads the
    // size afresh and holds its own shared pointer.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        auto state = sequences_[i];
        // The handle is compared too, since a later component could occupy the address of a
        // destroyed one.
        if (!state->done && state->owner == &owner && state->ownerHandle == owner.handle()) Stop(state);
    }
}

size_t Scheduler::sequenceCount() const {
    return static_cast<size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->done; }));
}

bool Scheduler::Ready(const SequenceState& state) const {
    // Fixed waits are resumed by RunAfterFixedStep alone.
    if (state.wait == WaitKind::Fixed) return false;
    if (Time::frameCount() <= state.suspendedFrame) return false;
    switch (state.wait) {
        case WaitKind::Scaled:
            return static_cast<double>(Time::time()) >= state.until;
        case WaitKind::Realtime:
            return static_cast<double>(Time::unscaledTime()) >= state.until;
        case WaitKind::Until:
            return !state.predicate || state.predicate();
        case WaitKind::Child: {
            auto target = state.waitingOn.lock();
            // A child that was stopped or failed also counts, as does one already removed from the
            // list, so the parent is not left waiting.
            return !target || target->done;
        }
        default:
            return true;
    }
}

void Scheduler::RunSequences() {
    // Sequences started during the pass have already run their first stretch and are left for the
    // next pass.
    const size_t count = sequences_.size();
    bool anyDone = false;
    for (size_t i = 0; i < count; ++i) {
        // Copy the shared pointer only for the few that run: most sequences just wait.
        SequenceState* raw = sequences_[i].get();
        if (raw->done) {
            anyDone = true;
            continue;
        }
        if (!ObjectTable::Resolve(raw->ownerHandle) || Ready(*raw)) {
            // The copy also keeps the state valid if the resumed code starts a sequence and the
            // list reallocates.
            auto state = sequences_[i];
            // With its owner gone the sequence is ended without running any further.
            if (!ObjectTable::Resolve(state->ownerHandle))
                Finish(state);
            else
                Resume(state);
            anyDone |= state->done;
        }
    }
    // Removal waits until the loop is over, so the indices stay good while it runs.
    if (anyDone) std::erase_if(sequences_, [](const auto& s) { return s->done; });
}

void Scheduler::RunAfterFixedStep() {
    fixedSteps_++;
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = sequences_[i];
        if (!state->done && state->wait == WaitKind::Fixed && state->fixedStep < fixedSteps_ &&
            ObjectTable::Resolve(state->ownerHandle))
            Resume(state);
    }
}

// [SECTION] Delayed calls

void Scheduler::Invoke(Component& owner, std::string_view operation, float delay, float period) {
    const OperationInfo* op = owner.GetType().FindOperation(operation);
    if (!op) {
        Log::Warning("Trying to Invoke method: " + owner.GetType().name() + "." + std::string(operation) +
                     " couldn't be called.");
        return;
    }
    // The operation is looked up once, above, and kept by pointer. A delay of 0.5 at time 3 is due
    // at 3.5, and the order number settles ties between calls due at the same time.
    invokes_.push_back(
        {&owner, owner.handle(), op, static_cast<double>(Time::time()) + delay, period, nextOrder_++});
    owner.invokeCount_++;
}

void Scheduler::CancelInvoke(Component& owner, std::string_view operation) {
    if (owner.invokeCount_ <= 0) return;
    for (auto& inv : invokes_) {
        if (inv.cancelled || inv.owner != &owner || inv.life != owner.handle()) continue;
        if (!operation.empty() && inv.op->name != operation) continue;
        // Only marked, not erased: the call may come from an operation that RunInvokes is
        // executing, and its list of indices must stay good. RunInvokes removes the entry at its
        // end.
        inv.cancelled = true;
        owner.invokeCount_--;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    if (owner.invokeCount_ <= 0) return false;
    for (const auto& inv : invokes_) {
        if (inv.cancelled || inv.owner != &owner || inv.life != owner.handle()) continue;
        if (operation.empty() || inv.op->name == operation) return true;
    }
    return false;
}

size_t Scheduler::invokeCount() const {
    return static_cast<size_t>(
        std::count_if(invokes_.begin(), invokes_.end(), [](auto& i) { return !i.cancelled; }));
}

void Scheduler::RunInvokes() {
    const double now = Time::time();
    // Holds indices rather than pointers, because an operation may add calls and make invokes_
    // reallocate. Calls added meanwhile are not in this list and wait for the next run.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
    if (!due.empty()) {
        std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
            return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                                      : invokes_[a].order < invokes_[b].order;
        });
        for (size_t index : due) {
            // A repeating call catches up on missed periods, within reason.
            for (int repeat = 0; repeat < 8; ++repeat) {
                // Fetched again on each repeat, since the previous call may have moved the
                // entries.
                Invocation& inv = invokes_[index];
                if (inv.cancelled || inv.due > now) break;
                if (!ObjectTable::Resolve(inv.life)) {
                    inv.cancelled = true;
                    break;
                }
                // Copied out because the reference may dangle once the operation runs.
                Component* owner = inv.owner;
                const OperationInfo* op = inv.op;
                if (inv.period > 0.0f) {
                    // Counted from the due time, not from now, so the rhythm does not drift. Due
                    // at 1.0 with a period of 0.5 and now at 2.2, it runs three times and is next
                    // due at 2.5. After eight repeats the rest is left for the next run.
                    inv.due += inv.period;
                } else {
                    // A single call is retired before it runs, so the operation can schedule
                    // itself again and IsInvoking no longer counts this one.
                    inv.cancelled = true;
                    owner->invokeCount_--;
                }
                op->call(owner, Value());
            }
        }
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

void Scheduler::Clear() {
    for (auto& state : sequences_) {
        // Destroys the frames directly instead of through Finish, so no parent is resumed and no
        // owner is touched. The state is marked done for whoever still shares it.
        if (state->handle) state->handle.destroy();
        state->handle = nullptr;
        state->done = true;
    }
    sequences_.clear();
    invokes_.clear();
}

}  // namespace titan
