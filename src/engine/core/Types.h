#pragma once

// Vector and rotation types with all of glm's maths on them. Headers that only name the types
// include VectorTypes.h instead, which keeps glm's function headers out.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/VectorTypes.h"

namespace titan {

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace titan
