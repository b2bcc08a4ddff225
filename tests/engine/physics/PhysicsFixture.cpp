/*
 * Holds the one TITAN_DEFINE_COMPONENT line that goes with ContactLog's declaration.
 */
#include "PhysicsFixture.h"

#include "engine/core/ClassBinder.h"

namespace titan::test {
TITAN_DEFINE_COMPONENT(ContactLog)
}  // namespace titan::test
