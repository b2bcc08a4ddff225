/*
 * Polls a character's health each frame and, once it is spent, queues a single delayed removal.
 */
#include "actors/EnemyWrapper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "kits/shooter/CharacterHealth.h"

namespace titan {

TITAN_DEFINE_COMPONENT(EnemyWrapper)

void EnemyWrapper::Bind(ClassBinder<EnemyWrapper>& b) {
    // Invoke and IsInvoking use this same string, so a rename has to change all of them together.
    b.Op("DestoryEnemy", &EnemyWrapper::DestoryEnemy);
}

void EnemyWrapper::Update() {
    CharacterHealth* health = GetComponent<CharacterHealth>();
    if (!health || health->isPlayer || health->health > 0.0f) return;
    if (auto* source = GetComponent<AudioSource>()) source->SetEnabled(true);
    // Checked again every frame, but one removal pending is enough.
    if (!IsInvoking("DestoryEnemy")) Invoke("DestoryEnemy", kRemoveDelay);
}

void EnemyWrapper::DestoryEnemy() {
    Object::Destroy(gameObject());
}

}  // namespace titan
