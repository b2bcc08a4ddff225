/*
 * Spins its object about the y axis each frame and, when both references are set, copies the
 * visibility of one object to another.
 */
#include "frontend/RobotTurntable.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(RobotTurntable)

void RobotTurntable::Bind(ClassBinder<RobotTurntable>& b) {
    b.Field("degreesPerSecond", &RobotTurntable::degreesPerSecond)
        .Field("showWhile", &RobotTurntable::showWhile)
        .Field("model", &RobotTurntable::model);
}

void RobotTurntable::Update() {
    // Unscaled time keeps the stand turning while game time is paused; at 18 degrees per second a
    // turn takes 20 seconds.
    transform()->Rotate(Vector3(0.0f, 1.0f, 0.0f), degreesPerSecond * Time::unscaledDeltaTime());
    if (showWhile && model) {
        bool shown = showWhile->activeInHierarchy();
        if (model->activeSelf() != shown) model->SetActive(shown);
    }
}

}  // namespace titan
