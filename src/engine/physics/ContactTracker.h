#pragma once

#include <cstdint>
#include <map>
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
// A contact whose two bodies both rest (static or asleep) is kept without a Stay until one wakes;
// then its Stay calls resume.
class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();

    // After a step: compares the touching pairs with the previous step's and delivers callbacks.
    // An Enter's relative velocity reads the bodies' velocities from before the step.
    void Update(btDispatcher& dispatcher);
    // A collider leaves the world: its partners get their Exit now, the leaving side nothing.
    void Forget(Collider& removed, Rigidbody* removedBody);
    void Clear() { pairs_.clear(); }
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        bool enteredA = false, enteredB = false;  // Enter delivered to that side
        bool fresh = true;                        // found this step for the first time
        uint64_t seen = 0;                        // the step that last found it touching
        uint64_t rested = 0;                      // the step that found both its bodies resting
        std::vector<ContactPoint> contacts;       // the latest step's points, seen from a
    };
    struct Ended {
        Ref<Collider> a, b;
        bool trigger = false;
        bool enteredA = false, enteredB = false;
    };
    using Key = std::pair<uint64_t, uint64_t>;
    enum class Phase { Enter, Stay, Exit };

    void Run(Phase phase, const Key& key, const Ended& pair);

    std::map<Key, Pair> pairs_;
    uint64_t step_ = 0;
    // Kept between steps so a step allocates nothing once the scene has settled.
    std::vector<Ended> exits_;
    std::vector<Key> enters_, stays_;
};

}  // namespace titan
