#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "play/CreeperDroids.h"
#include "play/LevelData.h"

namespace titan {

class GameObject;
class Scene;
class Transform;

// The pieces a level layout switches on and off, made from primitives by the names the level data
// gives them: barricades, posts, walls, markers, showcase pedestals and the robot's own parts.
class LevelProps {
public:
    // A named piece under `layout`, placed round the layout's origin and switched off.
    static GameObject* Make(Scene& scene, GameObject* layout, const std::string& name,
                            const std::vector<Ref<Transform>>& cityPositions);
    // The six parts that differ between the robots, on the player's model, by name into `named`.
    static void RobotParts(Scene& scene, Transform* robot, std::map<std::string, GameObject*>& named);
    static GameObject* Wreck(Scene& scene, const std::string& name);
    static GameObject* Spawner(Scene& scene, const std::string& name);

    static std::string CreeperTemplateName(int level);
    // One template per Creeper level: its descriptor from the data and an enemy group as child 0,
    // holding the level's droid line-up (none without `droids`).
    static void RegisterCreeperTemplates(std::shared_ptr<const LevelData::Creeper> data,
                                         std::shared_ptr<const CreeperDroids> droids = nullptr);
};

}  // namespace titan
