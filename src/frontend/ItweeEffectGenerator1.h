#pragma once

#include "frontend/ItweeEffectGenerator.h"

namespace titan {

// The pop-up variant: hiding the object shrinks it to nothing, so every showing grows it afresh
// from scale 0.
class ItweeEffectGenerator1 : public ItweeEffectGenerator {
    TITAN_COMPONENT(ItweeEffectGenerator1, ItweeEffectGenerator)

public:
    void OnDisable() override;
};

}  // namespace titan
