#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class Material;

// Scrolls the texture of its object's first material, so the water seems to flow.
class WaterSurface : public Component {
    TITAN_COMPONENT(WaterSurface, Component)

public:
    static void Bind(ClassBinder<WaterSurface>& b);

    Vector2 speed{0.02f, 0.008f};  // texture tiles per second

    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace titan
