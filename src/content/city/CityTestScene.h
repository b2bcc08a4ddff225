#pragma once

namespace titan {

class GameObject;
class Scene;
class SceneBuild;

// "CityTest": the city, sun, fog and sky, a camera and the player robot at CityPositions[0]. A
// developer scene for tests, benchmarks and `titan --scene CityTest`; no menu leads here.
class CityTestScene {
public:
    static constexpr const char* kName = "CityTest";
    static constexpr float kRobotScale = 2.0f;

    static void Build(SceneBuild& build);
    // The robot standing at the first city position.
    static GameObject* PlaceRobot(Scene& scene);
    static void Atmosphere(Scene& scene);
};

}  // namespace titan
