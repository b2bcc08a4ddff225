#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

class Material;

// The burning wreck of a destroyed droid: it takes over the droid's pose part by part, tumbles,
// chars, fades and goes. A player walking out of its trigger clears it at once.
class DroidDestroyer : public Component {
    TITAN_COMPONENT(DroidDestroyer, Component)

public:
    static void Bind(ClassBinder<DroidDestroyer>& b);

    static constexpr float kBurnDelay = 1.0f;
    static constexpr float kFadeSpeed = 0.25f;  // visibility per second
    static constexpr float kGoneDelay = 1.0f;

    Ref<Rigidbody> rigidbody;  // own when unset
    Ref<GameObject> effect;    // shown when burning starts
    std::vector<Ref<GameObject>> partsToDestroy;
    std::vector<Ref<GameObject>> burnEffects;
    bool deactivateOnly = false;
    float destructionSpeed = 0.5f;  // burn level per second
    bool addTorque = false;
    float torqueScale = 1.0f;
    ForceMode mode = ForceMode::Force;
    std::shared_ptr<Material> burnMaterial;
    std::shared_ptr<Material> bodyMaterial;  // shared by the wreck's meshes while it burns
    float destructionDelay = 0.0f;

    void SetTarget(Ref<Transform> droid);

    void Start() override;
    void OnTriggerExit(Collider& other) override;

private:
    Sequence Burn();
};

}  // namespace titan
