#pragma once

#include "engine/core/Component.h"

namespace titan {

// The boot scene's controller: shows the splash for a while, then opens the main menu when a
// profile exists, else the profile scene.
class StartNextSceneLogo : public Component {
    TITAN_COMPONENT(StartNextSceneLogo, Component)

public:
    static void Bind(ClassBinder<StartNextSceneLogo>& b);

    int checkforfirsttime = 0;
    float mPlaySceneInSeconds = 6.0f;
    int mNextScene = 1;  // kept for the scene data; nothing reads it

    void Start() override;

private:
    Sequence GoToMenu();
    Sequence GoToProfile();
};

}  // namespace titan
