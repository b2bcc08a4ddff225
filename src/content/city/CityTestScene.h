#pragma once

namespace titan {

class Scene;
class SceneBuild;

// "CityTest": the city, sun, fog and sky, a camera and the player robot at CityPositions[0]. A
// developer scene for tests, benchmarks and `titan --scene CityTest`; no menu leads here.
class CityTestScene {
public:
    static constexpr const char* kName = "CityTest";

    static void Build(SceneBuild& build);
    // The city's sun, ambient light, sky and fog, shared by the scenes set outdoors.
    static void Atmosphere(Scene& scene);
};

}  // namespace titan
