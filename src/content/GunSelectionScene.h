#pragma once

namespace titan {

class SceneBuild;

// "Gun Selection": the armory, with the chosen weapon turning on a pedestal, its card, price and
// the row of five weapon buttons.
class GunSelectionScene {
public:
    static void Build(SceneBuild& build);
};

}  // namespace titan
