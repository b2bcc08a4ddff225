#pragma once

#include "engine/core/Component.h"

namespace titan {

// On effect objects that hurt enemies: every solid contact and trigger contact deals the effect's
// damage. It never removes itself; its object's lifetime is someone else's business.
class Particlecollision : public Component {
    TITAN_COMPONENT(Particlecollision, Component)

public:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace titan
