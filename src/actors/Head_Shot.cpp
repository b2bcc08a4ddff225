/*
 * Registers the head marker and binds its Parent reference by name for the engine.
 */
#include "actors/Head_Shot.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Head_Shot)

void Head_Shot::Bind(ClassBinder<Head_Shot>& b) {
    b.Field("Parent", &Head_Shot::Parent);
}

}  // namespace titan
