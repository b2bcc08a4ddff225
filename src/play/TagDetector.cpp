/*
 * Turns contact with an object tagged kReach into a won level; the static callback it runs first
 * is shared by all instances and cleared on a class-wide reset.
 */
#include "play/TagDetector.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "play/GameManager.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(TagDetector)

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(TagDetector::ResetClassWide);
    return true;
}();
}  // namespace

void TagDetector::Bind(ClassBinder<TagDetector>&) {}

void TagDetector::ResetClassWide() {
    takePlayerOutOfVehicle = nullptr;
}

void TagDetector::OnTriggerEnter(Collider& other) {
    GameObject* marker = other.gameObject();
    if (!marker || marker->tag() != WorldTags::kReach) return;
    // Calling an empty std::function throws, so an unset callback is passed over.
    if (takePlayerOutOfVehicle) takePlayerOutOfVehicle();
    marker->SetActive(false);
    if (GameManager* gm = GameManager::instance.get()) gm->levelCompleted();
}

}  // namespace titan
