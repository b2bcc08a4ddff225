#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace titan {

class Component;

// The scheduler's record of one running sequence.
struct SequenceState {
    Sequence::Handle handle;
    Component* owner = nullptr;  // valid while ownerHandle resolves
    ObjectHandle ownerHandle;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    std::weak_ptr<SequenceState> waitingOn;  // child or awaited sequence
    std::weak_ptr<SequenceState> parent;     // resumed as soon as this one ends
    int64_t fixedStep = 0;  // the physics step count when it started waiting for the next one
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

}  // namespace titan
