/*
 * Binds the droid total and objective list by name; GameManager::StartCreeper copies both from the
 * component on levels 1 to 20.
 */
#include "play/CreeperRobotActive.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CreeperRobotActive)

void CreeperRobotActive::Bind(ClassBinder<CreeperRobotActive>& b) {
    b.Field("EnemyCount", &CreeperRobotActive::EnemyCount)
        .Field("mainObjectives", &CreeperRobotActive::mainObjectives);
}

}  // namespace titan
