#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace titan {

class Transform;

// The developer camera of "CityTest": `view` -1 follows behind the robot, 0 to 8 sit at the city's
// camera stations, 9 looks straight down over the whole city. Also shows the last frame's draw
// figures for scripts to read.
class CityTestView : public Component {
    TITAN_COMPONENT(CityTestView, Component)

public:
    static constexpr int kTopDown = 9;
    static void Bind(ClassBinder<CityTestView>& b);

    int view = -1;
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;

    void Start() override;
    void LateUpdate() override;

    // Puts the camera at the chosen view at once.
    void Apply();

private:
    int applied_ = -2;
};

}  // namespace titan
