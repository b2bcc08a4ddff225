#pragma once

namespace titan {

class SceneBuild;

// "LevelSelection": ten pages of ten level buttons for the chosen mode, with lock covers, the
// highlight of the next level to play and the page arrows.
class LevelSelectionScene {
public:
    static void Build(SceneBuild& build);
};

}  // namespace titan
