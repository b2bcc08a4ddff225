#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Text;

// The descriptor of the one Scorpian layout used for every Scorpian level.
class LevelStatsscorpian : public Component {
    TITAN_COMPONENT(LevelStatsscorpian, Component)

public:
    static void Bind(ClassBinder<LevelStatsscorpian>& b);

    static constexpr size_t kRobotPartCount = 6;

    Ref<GameObject> Player;
    Ref<GameObject> Controls;
    std::string MissionStatement;
    Ref<Text> MissionStatementtxt;
    std::vector<Ref<GameObject>> mainObjectives;
    int cashReward = 0;   // kept for the data; nothing pays it
    int pointstowin = 0;  // kept for the data; the wave spawner holds the real target
    std::vector<Ref<GameObject>> Objtoenable;
    std::vector<Ref<GameObject>> objtodisable;

    // Switches on Objtoenable; objtodisable follows the robot (LevelStats::ShowRobotParts), which
    // the level controller applies in Scorpian mode.
    void Start() override;
};

}  // namespace titan
