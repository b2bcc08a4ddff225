#pragma once

#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

class GameObject;
class Scene;
class SoldierLevels;

// Puts a Career level's soldiers into the level scene, around one of the given city positions
// (the level number picks which, in turn), each on the navigation mesh when there is one, as one
// SoldierSquad.
class SoldierPlacement {
public:
    static constexpr int kFirstId = 100;  // placed soldiers are numbered from here

    // Returns the soldiers placed.
    static std::vector<GameObject*> Place(Scene& scene, int careerLevel,
                                          const std::vector<Vector3>& cityPositions,
                                          const SoldierLevels& table);
};

}  // namespace titan
