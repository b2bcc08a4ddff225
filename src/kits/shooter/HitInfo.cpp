/*
 * Passes a hit record to its target as a message.
 */
#include "kits/shooter/HitInfo.h"

namespace titan {

void DeliverHit(const HitInfo& hit) {
    if (GameObject* target = hit.target.get()) target->SendMessage("OnHit", Value::Record(hit));
}

}  // namespace titan
