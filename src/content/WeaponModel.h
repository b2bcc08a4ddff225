#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class Scene;

// The five weapons built from primitives, by the weapon screen's index: 0 the robot's fists (its
// bare hands), 1 rifle R-1, 2 bazooka, 3 gatling, 4 rifle R-2. Each lies along +Z (muzzle
// forward), grip at the origin, up to about a metre long; the robot carries the guns scaled up. The component
// turns a showcase model.
class WeaponModel : public Component {
    TITAN_COMPONENT(WeaponModel, Component)

public:
    static void Bind(ClassBinder<WeaponModel>& b);

    static constexpr int kCount = 5;

    // Null for an index outside 0..4 (with a log line).
    static GameObject* Build(Scene& scene, int weaponIndex, Transform* parent);
    static std::string_view DisplayName(int weaponIndex);

    int weaponIndex = 0;
    float spinSpeed = 0.0f;    // degrees a second about the world's up axis; 0 keeps it still
    Vector3 spinCenter{0.0f};  // the model's own point the spin turns about (its middle)

    void Update() override;
};

}  // namespace titan
