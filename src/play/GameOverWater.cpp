/*
 * Both solid contacts and trigger entries go to Touched, which marks the level over on
 * GameManager, hides the transform button and starts UIManager's results sequence.
 */
#include "play/GameOverWater.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GameOverWater)

void GameOverWater::Bind(ClassBinder<GameOverWater>&) {}

void GameOverWater::OnCollisionEnter(const Collision& collision) {
    Touched(collision.gameObject);
}

void GameOverWater::OnTriggerEnter(Collider& other) {
    Touched(other.gameObject());
}

void GameOverWater::Touched(const GameObject* other) {
    // An object with neither tag, or no object, changes nothing, so other things may hit the water
    // while the level runs on.
    if (!other || (other->tag() != WorldTags::kDroidDetector && other->tag() != WorldTags::kPlayer)) return;
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        gm->deadOnce = false;
        gm->gameOver = true;
        gm->TransformButtonHide();
    }
    // Owned here: the water lives as long as the level does.
    if (UIManager* ui = UIManager::instance.get()) StartSequence(ui->GameOverUI(0, kLostDelay));
}

}  // namespace titan
