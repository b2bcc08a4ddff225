#pragma once

namespace titan {

// Only the physics world can make one: colliders and rigid bodies take it on the few operations
// through which the world links them to its bodies, so nothing else can rewire them.
class PhysicsWorldKey {
    friend class PhysicsWorld;
    PhysicsWorldKey() = default;
};

}  // namespace titan
