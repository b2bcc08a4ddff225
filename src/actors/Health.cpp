#include "actors/Health.h"

#include <algorithm>

#include "actors/HealthBarCreeper.h"
#include "actors/HealthBarCreeperScorpio.h"
#include "actors/HealthPart.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "play/GameManager.h"
#include "world/WorldNames.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Health)

namespace {
constexpr const char* kDamageColor = "_DamageColor";
}

void Health::Bind(ClassBinder<Health>& b) {
    b.Field("particlefordeath", &Health::particlefordeath)
        .Field("maxHealth", &Health::maxHealth)
        .Field("health", &Health::health)
        .Field("regenerateSpeed", &Health::regenerateSpeed)
        .Field("invincible", &Health::invincible)
        .Field("dead", &Health::dead)
        .Property("Dead", &Health::Dead, &Health::SetDead)
        .Field("useMaterial", &Health::useMaterial)
        .Field("componentBased", &Health::componentBased)
        .Field("lastDamageTime", &Health::lastDamageTime)
        .Field("animator", &Health::animator)
        .Field("material", &Health::material)
        .Field("damageUpdateSpeed", &Health::damageUpdateSpeed)
        .Op("OnDamage", &Health::OnDamage)
        .Op("OnComponentDamage", &Health::OnComponentDamage)
        .Op("OnDeath", &Health::OnDeath)
        .Op("OnEnableComponent", &Health::OnEnableComponent)
        // ApplyDamage(DamageInfo) stays unbound: "ApplyDamage" is the launchers' message to droids,
        // and a player form must not answer it.
        .Op("ApplyDamage2", &Health::ApplyDamage2);
}

// [SECTION] Life

void Health::Awake() {
    animator = Ref<Animator>(GetComponent<Animator>());
    // Regeneration runs only while enabled; a hit enables it.
    SetEnabled(false);
    // Inactive parts count too: the body may wake before its children are switched on.
    GameObject* body = gameObject();
    if (useMaterial) {
        auto* first = body->GetComponentInChildren<MeshRenderer>(true);
        if (first && first->material()) {
            material = first->material()->Instantiate();
            for (MeshRenderer* mesh : body->GetComponentsInChildren<MeshRenderer>(true))
                mesh->SetMaterial(material);
        }
    }
    componentBased = body->GetComponentInChildren<HealthPart>(true) != nullptr;
}

void Health::OnEnable() {
    regenerate_.Stop();
    regenerate_ = StartSequence(Regenerate());
    OnEnableComponent();
}

// [SECTION] Damage

void Health::OnDamage(DamageInfo damage) {
    if (invincible || dead || !(damage.amount > 0.0f) || componentBased) return;
    ApplyDamage(damage);
}

void Health::OnComponentDamage(DamageInfo damage) {
    ApplyDamage(damage);
}

void Health::ApplyDamage(DamageInfo damage) {
    // A dead body stays dead: a second death would pay, count and leave a wreck again.
    if (dead) return;
    health -= kDamageScale * damage.amount;
    RefreshCreeperHud();
    lastDamageTime = Time::time();
    if (Animator* anim = animator.get()) {
        const Vector3 local = transform()->InverseTransformDirection(damage.direction);
        anim->SetFloat("damageDirX", local.x);
        anim->SetFloat("damageDirY", local.z);
        anim->SetTrigger("damage");
    }
    AfterHit();
}

void Health::ApplyDamage2(float damage) {
    if (dead) return;
    health -= kDamageScale * damage;
    // Only the player's own health belongs on the player's bars: a droid caught in the blast must
    // not write its health there.
    RefreshCreeperHud();
    lastDamageTime = Time::time();
    AfterHit();
}

void Health::AfterHit() {
    flash_.Stop();
    if (useMaterial) flash_ = StartSequence(DamageFlash());
    if (regenerateSpeed > 0.0f) SetEnabled(true);
    DeathCheck();
}

void Health::DeathCheck() {
    if (health > 0.0f) return;
    dead = true;
    health = 0.0f;
    SetEnabled(false);
    OnDeath();
}

void Health::RefreshCreeperHud() const {
    if (gameObject()->name() != WorldNames::kHealthforCreeper) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const float fraction = health / kHudFullHealth;
    if (gm->iscreeperrobot) {
        if (Image* img = gm->healthImgCreeper.get()) img->SetFillAmount(fraction);
        if (GameObject* bar = gm->healthbarCreeper.get())
            if (auto* shown = bar->GetComponent<HealthBarCreeper>()) shown->Value = fraction;
    } else {
        if (Image* img = gm->healthImgCreeperScorpio.get()) img->SetFillAmount(fraction);
        if (GameObject* bar = gm->healthbarCreeperScorpio.get())
            if (auto* shown = bar->GetComponent<HealthBarCreeperScorpio>()) shown->Value = fraction;
    }
}

// [SECTION] Death of a player form

void Health::OnDeath() {
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        gm->deadOnce = false;
        gm->gameOver = true;
    }
    if (GameObject* effect = particlefordeath.get()) effect->SetActive(true);
    if (gm) {
        gm->TransformButtonHide();
        gm->reducecreeperplayerhealth();
    }
}

// [SECTION] Sequences

Sequence Health::DamageFlash() {
    if (!material || !(damageUpdateSpeed > 0.0f)) co_return;
    // The material is shared by the whole body; hold it while the flash runs.
    std::shared_ptr<Material> body = material;
    Color c = body->GetColor(kDamageColor);
    // Clamped: an alpha outside 0..1 would tint the body past the damage colour.
    while (c.a < 1.0f) {
        c.a = std::min(1.0f, c.a + damageUpdateSpeed * Time::deltaTime());
        body->SetColor(kDamageColor, c);
        co_await NextFrame();
    }
    co_await NextFrame();
    while (c.a > 0.0f) {
        c.a = std::max(0.0f, c.a - 0.5f * damageUpdateSpeed * Time::deltaTime());
        body->SetColor(kDamageColor, c);
        co_await NextFrame();
    }
}

Sequence Health::Regenerate() {
    if (!(regenerateSpeed > 0.0f)) co_return;
    while (enabled()) {
        if (Time::time() - lastDamageTime > kRegenerateDelay) {
            health += regenerateSpeed;
            co_await NextFrame();
            if (health >= maxHealth) {
                health = maxHealth;
                SetEnabled(false);
            }
        }
        co_await Wait(kRegeneratePeriod);
    }
}

}  // namespace titan
