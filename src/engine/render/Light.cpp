/*
 * Exposes a light's settings for binding and finds the sun by scanning the registry on every call,
 * so enabling or disabling a light counts from the next call.
 */
#include "engine/render/Light.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Light)

void Light::Bind(ClassBinder<Light>& b) {
    b.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
}

Vector3 Light::direction() const {
    // Without a transform the light shines straight down, so callers still get a unit vector.
    return transform() ? transform()->forward() : Vec3::down;
}

Light* Light::Sun() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Component* c : engine->registry().FindAll(StaticType(), false)) {
        auto* light = static_cast<Light*>(c);
        if (light->type == LightType::Directional && light->isActiveAndEnabled()) return light;
    }
    return nullptr;
}

}  // namespace titan
