#pragma once

#include "content/city/CityPlan.h"

namespace titan {

class CityMaterials;
class Scene;
class Transform;

// Street furniture, trees and landmarks as objects. Every prop of a kind shares one mesh and one
// material list, so each kind draws as a single instanced batch. Landmarks carry their colliders
// and navigation blockers.
class CityProps {
public:
    static void Spawn(Scene& scene, Transform* parent, const CityPlan& plan, const CityMaterials& materials);
};

}  // namespace titan
