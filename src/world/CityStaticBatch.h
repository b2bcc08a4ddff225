#pragma once

#include "engine/core/Component.h"

namespace titan {

// Bakes the city's static colliders (everything below its object's parent except the water, which
// reports its own contacts) into one triangle BVH when the scene comes alive. It is created after
// every collider of the city, so their Awake and OnEnable have run by then.
class CityStaticBatch : public Component {
    TITAN_COMPONENT(CityStaticBatch, Component)

public:
    static void Bind(ClassBinder<CityStaticBatch>& b);

    int merged = 0;  // how many colliders went into the batch

    void Awake() override;
    void Start() override;

private:
    void Merge();
};

}  // namespace titan
