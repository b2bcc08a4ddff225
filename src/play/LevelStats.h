#pragma once

#include <optional>
#include <span>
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

    // Switches on Objtoenable, then the LevelUnlockedData entries of every won Career level.
    void Start() override;

    // The LevelUnlockedData entries that a won Career level ("lv1" to "lv10") shows; none for the
    // others. Entries 3, 16 and 17 belong to no level.
    static std::span<const size_t> UnlockedEntries(int careerLevel);
    // Whether objtodisable entry `part` shows on robot `robotIndex`; none for robots other than
    // 0, 1 and 2, which keep the layout's own states.
    static std::optional<bool> RobotPartShown(int robotIndex, size_t part);
    // Sets objtodisable by the selected robot. The level controller calls it in Career levels
    // above 4, once the robot is known.
    static void ShowRobotParts(const std::vector<Ref<GameObject>>& parts, int robotIndex);
};

}  // namespace titan
