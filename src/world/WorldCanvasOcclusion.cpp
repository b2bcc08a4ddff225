/*
 * Casts a line from the main camera to this object every kStride frames and switches the Canvas
 * beside it off while something on the blocking layers is hit.
 */
#include "world/WorldCanvasOcclusion.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "world/WorldLayers.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WorldCanvasOcclusion)

void WorldCanvasOcclusion::Bind(ClassBinder<WorldCanvasOcclusion>& b) {
    b.Field("blockingMask", &WorldCanvasOcclusion::blockingMask)
        .Field("hidden", &WorldCanvasOcclusion::hidden);
}

void WorldCanvasOcclusion::LateUpdate() {
    // The instance id shifts the turn: with a stride of 4, id 6 checks on frames 2, 6 and 10, id 7
    // on frames 1, 5 and 9. In between, the last result stands.
    if ((static_cast<uint64_t>(Time::frameCount()) + instanceId()) % kStride != 0) return;
    Camera* camera = Camera::main();
    auto* canvas = GetComponent<Canvas>();
    if (!camera || !canvas) return;
    const int mask = blockingMask != 0 ? blockingMask
                                       : WorldLayers::Mask(WorldLayers::kBuildings) |
                                             WorldLayers::Mask(WorldLayers::kProps) |
                                             WorldLayers::Mask(WorldLayers::kGround);
    RaycastHit hit;
    hidden = Physics::Linecast(camera->transform()->position(), transform()->position(), hit, mask);
    canvas->SetEnabled(!hidden);
}

}  // namespace titan
