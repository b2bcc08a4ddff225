#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// Marks a static object as navigation input: a box in the object's local space (center, size,
// through its transform). area 0-15 is walkable ground, -1 a blocking obstacle. Gathered by
// NavGeometry::FromScene when the scene builds its navigation mesh; moving it later changes nothing.
class NavMeshSource : public Component {
    TITAN_COMPONENT(NavMeshSource, Component)

public:
    static void Bind(ClassBinder<NavMeshSource>& b);

    Vector3 center{0.0f};
    Vector3 size{1.0f};
    int area = 0;
};

}  // namespace titan
