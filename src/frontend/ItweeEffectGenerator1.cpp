/*
 * Sets the local scale to zero on disable, while the inherited OnEnable starts the tweens on the
 * next showing.
 */
#include "frontend/ItweeEffectGenerator1.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ItweeEffectGenerator1)

void ItweeEffectGenerator1::OnDisable() {
    transform()->SetLocalScale(Vector3(0.0f));
}

}  // namespace titan
