#include "DroidBrainStandIn.h"

#include "engine/core/ClassBinder.h"

namespace titan::test {

TITAN_DEFINE_COMPONENT(DroidBrainStandIn)

void DroidBrainStandIn::Bind(ClassBinder<DroidBrainStandIn>& b) {
    b.Field("ready", &DroidBrainStandIn::ready)
        .Op("IsReady", &DroidBrainStandIn::IsReady)
        .Op("OnSpotted", &DroidBrainStandIn::OnSpotted);
}

}  // namespace titan::test
