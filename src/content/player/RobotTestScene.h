#pragma once

namespace titan {

class SceneBuild;

// "RobotTest": a yard with a few box buildings, two target dummies and the player robot, to walk,
// look, aim, fire and throw grenades. A developer scene; no menu leads here.
class RobotTestScene {
public:
    static constexpr const char* kName = "RobotTest";

    static void Build(SceneBuild& build);
};

}  // namespace titan
