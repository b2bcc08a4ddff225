#pragma once

#include "engine/core/Component.h"
#include "kits/shooter/HitInfo.h"

namespace titan {

// A practice target: flashes when hit, bursts into pieces when its health runs out and stands
// up again a few seconds later.
class TargetDummy : public Component {
    TITAN_COMPONENT(TargetDummy, Component)

public:
    static void Bind(ClassBinder<TargetDummy>& b);

    float respawnDelay = 4.0f;
    int hitsTaken = 0;

    void OnHit(HitInfo hit);
    void Respawn();

    void Start() override;
    void Update() override;

private:
    float flash_ = 0.0f;
};

}  // namespace titan
