/*
 * Reads a quaternion from a Value, leaving the target untouched on a mismatch.
 */
#include "engine/core/ClassBinder.h"

#include "engine/core/Types.h"

namespace titan {

bool ValueTraits<Quaternion>::From(const Value& v, Quaternion& out) {
    auto r = v.AsQuaternion();
    if (!r) return false;
    out = *r;
    return true;
}

}  // namespace titan
