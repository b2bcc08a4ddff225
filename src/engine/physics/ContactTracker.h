#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/VectorTypes.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace titan {

class Collider;
class Rigidbody;

// Turns Bullet's contact manifolds into exact enter / stay / exit callbacks, one pair of colliders
// at a time. A trigger pair counts while some contact point has a distance of zero or less.
class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();

    // After a step: compares the touching pairs with the previous step's and delivers callbacks.
    void Update(btDispatcher& dispatcher,
                const std::unordered_map<const Rigidbody*, Vector3>& preStepVelocity);
    // A collider leaves the world: its partners get their Exit now, the leaving side nothing.
    void Forget(Collider& removed, Rigidbody* removedBody);
    void Clear() { pairs_.clear(); }
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        bool enteredA = false, enteredB = false;  // Enter delivered to that side
    };
    using Key = std::pair<uint64_t, uint64_t>;

    std::map<Key, Pair> pairs_;
};

}  // namespace titan
