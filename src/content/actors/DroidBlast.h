#pragma once

#include "engine/core/Component.h"

namespace titan {

// The blast of a droid's launcher shot: once, as it appears, every health within its radius that
// is not a droid's takes the blast's damage; then the glow goes.
class DroidBlast : public Component {
    TITAN_COMPONENT(DroidBlast, Component)

public:
    static void Bind(ClassBinder<DroidBlast>& b);

    float radius = 3.0f;
    float damage = 10.0f;
    float lifeTime = 0.4f;

    void Start() override;
};

}  // namespace titan
