#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

enum class LightType { Directional, Point, Spot };

// A light. The renderer lights the scene with one directional light (the first enabled one),
// shining along its object's forward; point and spot lights are kept as data (muzzle flashes
// set their intensity) but do not light surfaces.
class Light : public Component {
    TITAN_COMPONENT(Light, Component)

public:
    static void Bind(ClassBinder<Light>& b);

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;

    Vector3 direction() const;  // where the light travels
    // The first enabled directional light among active objects; null when none.
    static Light* Sun();
};

}  // namespace titan
