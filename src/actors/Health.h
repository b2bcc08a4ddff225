#pragma once

#include <memory>

#include "actors/DamageInfo.h"
#include "actors/HealthInterface.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace titan {

class Animator;
class Material;

// Hit points shared by the droids and by the Creeper-mode player forms. Every hit is scaled to a
// quarter, flashes the body's damage colour and, with a regeneration speed, wakes the component so
// that health creeps back 3 s after the last hit. Disabled except while regenerating.
class Health : public Component, public HealthInterface {
    TITAN_COMPONENT(Health, Component)

public:
    static void Bind(ClassBinder<Health>& b);

    static constexpr float kDamageScale = 0.25f;
    static constexpr float kRegenerateDelay = 3.0f;  // seconds after the last hit
    static constexpr float kRegeneratePeriod = 1.0f;
    static constexpr float kHudFullHealth = 100.0f;  // the Creeper bars show health / 100

    Ref<GameObject> particlefordeath;  // shown when a player form dies
    float maxHealth = 100.0f;
    float health = 100.0f;
    float regenerateSpeed = 0.0f;  // points per step; 0: no regeneration
    bool invincible = false;
    bool dead = false;
    bool useMaterial = false;
    bool componentBased = false;  // parts take the hits, the body ignores direct damage
    float lastDamageTime = 0.0f;
    Ref<Animator> animator;
    std::shared_ptr<Material> material;  // one instance shared by every mesh of the body
    float damageUpdateSpeed = 10.0f;     // flash alpha per second

    bool Dead() const override { return dead; }
    virtual void SetDead(bool value) { dead = value; }
    void OnDamage(DamageInfo damage) override;
    virtual void OnComponentDamage(DamageInfo damage);
    virtual void OnDeath();
    virtual void OnEnableComponent() {}

    void ApplyDamage(DamageInfo damage);
    // The player's explosion: no invincibility, part or animator step.
    void ApplyDamage2(float damage);

    void Awake() override;
    void OnEnable() override;

    bool flashing() const { return flash_.IsRunning(); }

protected:
    // Health left at or below zero: dead, disabled, OnDeath.
    void DeathCheck();

private:
    void AfterHit();
    void RefreshCreeperHud() const;
    Sequence DamageFlash();
    Sequence Regenerate();

    SequenceHandle flash_;
    SequenceHandle regenerate_;
};

}  // namespace titan
