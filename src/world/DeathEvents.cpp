/*
 * Defines the shared death events and registers Reset during static initialisation, so that one
 * class-wide reset drops the subscribers of all three.
 */
#include "world/DeathEvents.h"

#include "engine/core/ClassWideReset.h"

namespace titan {

Event<int> DeathEvents::enemyDeath;
Event<int> DeathEvents::enemyDeath1;
Event<int> DeathEvents::enemyDeathRobot2;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(DeathEvents::Reset);
    return true;
}();
}  // namespace

void DeathEvents::Reset() {
    enemyDeath.Clear();
    enemyDeath1.Clear();
    enemyDeathRobot2.Clear();
}

}  // namespace titan
