#pragma once

namespace titan {

class SceneBuild;

// The "Menu" scene: the garage with the robots on their stands, the main panel, the robot panel,
// the daily reward, the exit and more-games dialogs and the loading dialog.
class MenuScene {
public:
    static void Build(SceneBuild& build);
    // The menu's click, start and next sounds, synthesised; safe to call more than once.
    static void RegisterSounds();
};

}  // namespace titan
