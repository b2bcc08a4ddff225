#include "engine/render/WaterSurface.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Types.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WaterSurface)

void WaterSurface::Bind(ClassBinder<WaterSurface>& b) {
    b.Field("speed", &WaterSurface::speed);
}

void WaterSurface::Awake() {
    if (auto* r = GetComponent<MeshRenderer>()) material_ = r->material();
}

void WaterSurface::Update() {
    if (!material_) return;
    Vector2 offset = material_->mainTextureOffset + speed * Time::deltaTime();
    // Whole tiles look the same: keep the offset small so it never loses precision.
    offset -= glm::floor(offset);
    material_->mainTextureOffset = offset;
}

}  // namespace titan
