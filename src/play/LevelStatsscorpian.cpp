/*
 * Binds the fields of a Scorpian layout descriptor by name and switches its listed objects on at
 * the start.
 */
#include "play/LevelStatsscorpian.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LevelStatsscorpian)

void LevelStatsscorpian::Bind(ClassBinder<LevelStatsscorpian>& b) {
    using L = LevelStatsscorpian;
    b.Field("Player", &L::Player)
        .Field("Controls", &L::Controls)
        .Field("MissionStatement", &L::MissionStatement)
        .Field("MissionStatementtxt", &L::MissionStatementtxt)
        .Field("mainObjectives", &L::mainObjectives)
        .Field("cashReward", &L::cashReward)
        .Field("pointstowin", &L::pointstowin)
        .Field("Objtoenable", &L::Objtoenable)
        .Field("objtodisable", &L::objtodisable);
}

void LevelStatsscorpian::Start() {
    // An entry that resolves to no object is skipped and the rest are still switched on, so gaps
    // in the list do no harm.
    for (const Ref<GameObject>& object : Objtoenable)
        if (GameObject* o = object.get()) o->SetActive(true);
}

}  // namespace titan
