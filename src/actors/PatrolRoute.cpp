/*
 * Only binds the route's data by name; the walking itself is done by ReturnMoveController.
 */
#include "actors/PatrolRoute.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(PatrolRoute)

void PatrolRoute::Bind(ClassBinder<PatrolRoute>& b) {
    b.Field("patrolPoints", &PatrolRoute::patrolPoints).Field("pingPong", &PatrolRoute::pingPong);
}

}  // namespace titan
