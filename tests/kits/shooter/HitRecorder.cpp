/*
 * Registers HitRecorder as a component and binds its OnHit method under the name "OnHit".
 */
#include "kits/shooter/HitRecorder.h"

#include "engine/core/ClassBinder.h"

namespace titan::test {

TITAN_DEFINE_COMPONENT(HitRecorder)

void HitRecorder::Bind(ClassBinder<HitRecorder>& b) {
    b.Op("OnHit", &HitRecorder::OnHit);
}

}  // namespace titan::test
