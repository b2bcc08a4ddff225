#pragma once

namespace titan {

class SceneBuild;

// The first scene: the splash with the game's logo, and the routing to the profile or the menu.
class BootScene {
public:
    static void Build(SceneBuild& build);
};

}  // namespace titan
