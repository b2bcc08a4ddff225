/*
 * Registers the scorpion form's bar; its behaviour is inherited from HealthBarCreeper.
 */
#include "actors/HealthBarCreeperScorpio.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(HealthBarCreeperScorpio)

}  // namespace titan
