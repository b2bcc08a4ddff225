#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace titan {

class GameObject;
class SphereCollider;

// Keeps a far droid switched off. While asleep the activator is the droid's parent; when a
// "Player" collider enters its sphere the droid takes its place in the hierarchy, wakes, and
// carries the activator along with a sphere grown by a tenth, so that a player hovering at the edge
// does not flick it on and off.
class AIActivator : public Component {
    TITAN_COMPONENT(AIActivator, Component)

public:
    static void Bind(ClassBinder<AIActivator>& b);

    static constexpr float kHysteresis = 1.1f;

    Ref<GameObject> targetCharacter;  // the droid root; the activator's parent when unset
    Ref<SphereCollider> sphereCollider;
    float activeRadius = 0.0f;  // the sphere's radius when created

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool awake() const;  // the droid is out from under the activator

private:
    void Wake();
    void Sleep();
    bool PlayerOverlaps() const;

    std::vector<Ref<Collider>> inside_;
    float wantedRadius_ = 0.0f;  // "Player" colliders in the sphere
};

}  // namespace titan
