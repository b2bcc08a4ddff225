#pragma once

#include "actors/AIBehaviour.h"
#include "engine/core/Types.h"

namespace titan {

// A turret's idle: the brain sleeps and the head eases back to where it looked when built.
class StaticReturnController : public AIBehaviour {
    TITAN_COMPONENT(StaticReturnController, AIBehaviour)

public:
    static void Bind(ClassBinder<StaticReturnController>& b);

    float rotationSpeed = 1.0f;
    Ref<Transform> head;
    Quaternion defaultRotation = kIdentityRotation;  // the head's local rotation when created

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace titan
