/*
 * Keeps two lists, running sequences and delayed calls, and offers separate entry points to run
 * each of them. Sequences are held by shared pointer while a SequenceHandle keeps only a weak one,
 * so a handle can outlive its record. The static functions let a suspending coroutine register a
 * child or a wait with nothing but its own SequenceState.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/SequenceState.h"

namespace titan {

class Component;
struct OperationInfo;

// Runs delayed calls and timed sequences. Both belong to a component and end with it.
class Scheduler {
public:
    ~Scheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(const std::shared_ptr<SequenceState>& state);
    void StopAllOf(Component& owner);
    size_t sequenceCount() const;

    void Invoke(Component& owner, std::string_view operation, float delay, float period);
    void CancelInvoke(Component& owner, std::string_view operation);  // empty: all of the owner's
    bool IsInvoking(const Component& owner, std::string_view operation) const;
    size_t invokeCount() const;

    void RunInvokes();
    void RunSequences();
    void RunAfterFixedStep();

    void Clear();

    // Used by the awaiters.
    static std::shared_ptr<SequenceState> StartChild(SequenceState& parent, Sequence::Handle child);
    // The Wait factories pass a predicate only for Until, and seconds other than 0 only for Scaled
    // and Realtime.
    static void Suspend(SequenceState& state, WaitKind kind, double seconds, std::function<bool()> predicate);

private:
    struct Invocation {
        // A raw pointer that does not keep the component alive, hence the handle stored beside it.
        Component* owner;
        ObjectHandle life;
        const OperationInfo* op;
        double due;
        float period;  // <= 0: once
        uint64_t order;
        bool cancelled = false;
    };

    std::shared_ptr<SequenceState> Launch(Component& owner, Sequence::Handle handle);
    void Resume(const std::shared_ptr<SequenceState>& state);
    void Finish(const std::shared_ptr<SequenceState>& state);
    bool Ready(const SequenceState& state) const;

    std::vector<std::shared_ptr<SequenceState>> sequences_;
    std::vector<Invocation> invokes_;
    uint64_t nextOrder_ = 0;
    int64_t fixedSteps_ = 0;
};

}  // namespace titan
