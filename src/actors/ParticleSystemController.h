#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace titan {

// Cleans up a one-shot effect: once its particles (children included) have all died, the effect
// is switched off (pooled effects) or destroyed.
class ParticleSystemController : public Component {
    TITAN_COMPONENT(ParticleSystemController, Component)

public:
    static void Bind(ClassBinder<ParticleSystemController>& b);

    float checkFrequency = 0.5f;  // seconds between checks
    bool OnlyDeactivate = false;

    void OnEnable() override;
    void OnDisable() override;

    bool EffectAlive() const;

private:
    Sequence Watch();
    SequenceHandle watch_;
};

}  // namespace titan
