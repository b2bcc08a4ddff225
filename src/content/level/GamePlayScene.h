#pragma once

namespace titan {

class SceneBuild;

// The level scene "GamePlay_City": the city, the player's robot, the layout of the chosen level of
// the chosen mode, the level controllers and the HUD, in steps so that a load shows progress.
// Opened with no choice made (a screenshot, a test run) it plays Career level 1.
class GamePlayScene {
public:
    static void Build(SceneBuild& build);
};

}  // namespace titan
