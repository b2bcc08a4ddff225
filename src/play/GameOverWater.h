#pragma once

#include "engine/core/Component.h"

namespace titan {

// Water the player must not fall into: the harbour and any pool of a level layout. A player form
// that touches it loses the level as it is, without being blown apart.
class GameOverWater : public Component {
    TITAN_COMPONENT(GameOverWater, Component)

public:
    static void Bind(ClassBinder<GameOverWater>& b);

    static constexpr float kLostDelay = 2.0f;

    void OnCollisionEnter(const Collision& collision) override;
    // The harbour is a volume the robot sinks into, so entering it counts as touching it.
    void OnTriggerEnter(Collider& other) override;

private:
    void Touched(const GameObject* other);
};

}  // namespace titan
