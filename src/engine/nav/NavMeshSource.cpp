/*
 * Binds the center, size and area of a navigation source box to their field names.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(NavMeshSource)

void NavMeshSource::Bind(ClassBinder<NavMeshSource>& b) {
    b.Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size)
        .Field("area", &NavMeshSource::area);
}

}  // namespace titan
