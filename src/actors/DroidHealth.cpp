/*
 * Passes damage through the droid's brain before the base Health handles it, and turns death into
 * reward, kill count and wreck. Both damage handlers take the same steps: ask whether the brain is
 * ready, let Health apply the damage, then alert the brain if the droid survived. The brain is
 * found by class name and called by operation name, so this code depends on no brain type.
 */
#include "actors/DroidHealth.h"

#include <vector>

#include "actors/DroidDestroyer.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "play/GameManager.h"
#include "play/UIManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DroidHealth)

namespace {
// The initialiser exists for its side effect: it registers the reset during static initialisation,
// without a call from elsewhere.
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(DroidHealth::ResetClassWide);
    return true;
}();
}  // namespace

void DroidHealth::Bind(ClassBinder<DroidHealth>& b) {
    // ApplyDamage has overloads from Health, so the cast picks the one without arguments.
    b.StaticField("droiddestroy", &DroidHealth::droiddestroy)
        .Field("debris", &DroidHealth::debris)
        .Field("_ai", &DroidHealth::_ai)
        .Op("OnDamage", &DroidHealth::OnDamage)
        .Op("OnComponentDamage", &DroidHealth::OnComponentDamage)
        .Op("OnDeath", &DroidHealth::OnDeath)
        .Op("ApplyDamage", static_cast<void (DroidHealth::*)()>(&DroidHealth::ApplyDamage))
        .Op("OnHit", &DroidHealth::OnHit);
}

void DroidHealth::ResetClassWide() {
    droiddestroy = 0;
    brainClass = "AI";
}

// [SECTION] The brain

Component* DroidHealth::Brain() {
    // A found brain is kept, so a later change of brainClass does not affect this droid. A failed
    // search is not remembered and runs again on the next call.
    if (_ai) return _ai.get();
    std::vector<GameObject*> objects;
    gameObject()->CollectSubtree(objects, false);
    for (GameObject* o : objects)
        if (Component* brain = o->GetComponent(brainClass)) {
            _ai = Ref<Component>(brain);
            break;
        }
    return _ai.get();
}

bool DroidHealth::BrainReady() {
    Component* brain = Brain();
    if (!brain) return false;
    const OperationInfo* op = brain->GetType().FindOperation(kIsReady);
    // A missing operation or an answer that is not a boolean counts as not ready, and the droid
    // then takes no damage.
    return op && op->call(brain, Value()).AsBool().value_or(false);
}

void DroidHealth::SpotIfAlive() {
    // Has to be called after Health has applied the hit, since dead must already reflect it.
    if (dead) return;
    Component* brain = Brain();
    if (!brain) return;
    if (const OperationInfo* op = brain->GetType().FindOperation(kOnSpotted)) op->call(brain, Value());
}

// [SECTION] Damage

void DroidHealth::OnDamage(DamageInfo damage) {
    if (!BrainReady()) return;
    Health::OnDamage(damage);
    SpotIfAlive();
}

// Parts obey the same rule as the body: a sleeping droid takes nothing through them either.
void DroidHealth::OnComponentDamage(DamageInfo damage) {
    if (!BrainReady()) return;
    Health::OnComponentDamage(damage);
    SpotIfAlive();
}

void DroidHealth::ApplyDamage() {
    // Going through OnDamage keeps the readiness check, so a sleeping droid ignores this hit too.
    OnDamage(DamageInfo(DamageType::Bullet, kPlayerHitDamage, -transform()->forward()));
}

void DroidHealth::OnHit() {
    ApplyDamage();
}

// [SECTION] Death

void DroidHealth::OnDeath() {
    // Raised before the managers are called, so whatever they run already sees this kill counted.
    ++droiddestroy;
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kCoins);
    if (GameManager* gm = GameManager::instance.get()) gm->killingGangstarCount();
    GameObject* self = gameObject();
    GameObject* wreck =
        debris.empty() ? nullptr
                       : self->scene()->Instantiate(debris, transform()->position(), transform()->rotation());
    // SetTarget switches the droid off itself, after reading its pose. A wreck without a
    // DroidDestroyer stays where it spawned, and the droid is switched off below.
    if (auto* destroyer = wreck ? wreck->GetComponent<DroidDestroyer>() : nullptr)
        destroyer->SetTarget(Ref<Transform>(transform()));
    else
        self->SetActive(false);  // no wreck to take over: a dead droid must not stand on
}

}  // namespace titan
