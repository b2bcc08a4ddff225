#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class GameObject;
class PhysicsWorld;

// Steps the active scene's physics world in every fixed step (after FixedUpdate) and delivers its
// contact callbacks. Objects of the persistent scene join the active scene's world and move to the
// next one on a scene switch. Creating the system resets the shared physics settings.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnFixedStep() override;
    void OnSceneActivated(Scene& scene) override;

    // The world an object's colliders belong to; null without a running engine.
    static PhysicsWorld* WorldFor(GameObject& object);

    // A particle's path from `from` to `to` against solid colliders of the mask (for the renderer's
    // particle collisions, which must not depend on this layer).
    static bool ParticleSegmentQuery(const Vector3& from, const Vector3& to, int layerMask, Vector3& hitPoint,
                                     Vector3& hitNormal, GameObject*& hitObject);
};

}  // namespace titan
