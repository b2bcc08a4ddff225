#pragma once

namespace titan {

class GameObject;
class SceneBuild;

// "ModeSelection": the three mode cards (Career, Creeper, Scorpian) with their locks and the
// highlight of the last mode played.
class ModeSelectionScene {
public:
    static void Build(SceneBuild& build);

    // The menus' short sounds, "click", "start" and "next", made once per run.
    static void EnsureMenuSounds();
    // The backdrop the selection screens share: night sky, a low skyline and a grid of lights.
    static void Backdrop(GameObject* canvas);
};

}  // namespace titan
