#pragma once

#include <vector>

#include "play/CreeperDroids.h"

namespace titan {

class GameObject;
class Scene;
class Transform;

// A Creeper level's droids, spread round the group's origin (the level's start point) on walkable
// ground, where the player can reach them, facing the start. Drones hang at their hover height.
class DroidPlacement {
public:
    static constexpr float kInnerRadius = 16.0f;  // metres from the start: clear of the landing
    static constexpr float kRingStep = 7.0f;
    static constexpr float kSearch = 20.0f;  // how far a spot may move to reach walkable ground

    static std::vector<GameObject*> Place(Scene& scene, Transform* group, const CreeperDroids::Level& level);
};

}  // namespace titan
