#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Text;

// The descriptor of one Career level layout, and of each Creeper level template from level 21 on.
// Its values come from the level data; only valueforunlockpanel is written during play.
class LevelStats : public Component {
    TITAN_COMPONENT(LevelStats, Component)

public:
    static void Bind(ClassBinder<LevelStats>& b);

    static constexpr size_t kRobotPartCount = 6;      // objtodisable: pieces switched per robot
    static constexpr size_t kUnlockedDataCount = 19;  // LevelUnlockedData: things worth unlocking

    Ref<GameObject> EnemyIntroPanel;  // child i is the intro page of Career level i + 1
    Ref<GameObject> Player;           // the robot form placed for this level
    Ref<GameObject> Controls;         // the control set switched on with it
    Ref<GameObject> PowerUnlockPnl;
    Ref<GameObject> Powerunlockingsp;  // shows the power-unlock picture
    std::string MissionStatement;      // typed into MissionStatementtxt, Career levels 1 to 10
    std::string textforpowerunlocktxt;
    Ref<Text> MissionStatementtxt;
    Ref<Text> textforpowerunlockpnl;
    std::vector<Ref<GameObject>> mainObjectives;
    int cashReward = 0;           // kept for the data; nothing pays it
    int valueforunlockpanel = 0;  // 1 once this level's power-unlock panel was shown
    int EnemyCount = 0;           // the enemy total on the HUD, not the kill goal
    std::vector<Ref<GameObject>> Objtoenable;
    std::vector<Ref<GameObject>> objtodisable;
    std::vector<Ref<GameObject>> LevelUnlockedData;
};

}  // namespace titan
