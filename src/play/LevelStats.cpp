#include "play/LevelStats.h"

#include "engine/core/ClassBinder.h"
#include "engine/ui/Text.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LevelStats)

void LevelStats::Bind(ClassBinder<LevelStats>& b) {
    using L = LevelStats;
    b.Field("EnemyIntroPanel", &L::EnemyIntroPanel)
        .Field("Player", &L::Player)
        .Field("Controls", &L::Controls)
        .Field("PowerUnlockPnl", &L::PowerUnlockPnl)
        .Field("Powerunlockingsp", &L::Powerunlockingsp)
        .Field("MissionStatement", &L::MissionStatement)
        .Field("textforpowerunlocktxt", &L::textforpowerunlocktxt)
        .Field("MissionStatementtxt", &L::MissionStatementtxt)
        .Field("textforpowerunlockpnl", &L::textforpowerunlockpnl)
        .Field("mainObjectives", &L::mainObjectives)
        .Field("cashReward", &L::cashReward)
        .Field("valueforunlockpanel", &L::valueforunlockpanel)
        .Field("EnemyCount", &L::EnemyCount)
        .Field("Objtoenable", &L::Objtoenable)
        .Field("objtodisable", &L::objtodisable)
        .Field("LevelUnlockedData", &L::LevelUnlockedData);
}

}  // namespace titan
