#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Enemy_Controller;

// The soldier's noticing volume (a trigger on a child): the player coming in alerts the soldier,
// the player going out calms it down.
class PlayerDetect : public Component {
    TITAN_COMPONENT(PlayerDetect, Component)

public:
    static void Bind(ClassBinder<PlayerDetect>& b);

    std::vector<Ref<GameObject>> enemies;  // kept for content; nothing reads it

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Enemy_Controller* Soldier() const;
};

}  // namespace titan
