/*
 * Defines the component type; its behaviour comes entirely from PlayerDetect.
 */
#include "actors/newplayerdetect.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(newplayerdetect)

}  // namespace titan
