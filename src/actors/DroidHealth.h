#pragma once

#include <string>
#include <string_view>

#include "actors/Health.h"

namespace titan {

// A droid's health. Hits count only once the droid's brain is awake (a sleeping droid shrugs them
// off and stays asleep); a hit that leaves it alive makes the brain spot the player. Its death pays
// 100 coins, counts a kill and hands the droid's pose to a burning wreck.
class DroidHealth : public Health {
    TITAN_COMPONENT(DroidHealth, Health)

public:
    static void Bind(ClassBinder<DroidHealth>& b);

    static constexpr int kCoins = 100;
    static constexpr float kPlayerHitDamage = 300.0f;  // 75 health after scaling

    // Droids destroyed in this level; the level controller resets it and counts Creeper kills by it.
    static inline int droiddestroy = 0;

    // The brain answers by name: "IsReady" (awake and able to take hits) and "OnSpotted". Class-wide
    // so that tests can stand a small brain of their own in; reset with the other class-wide values.
    static inline std::string brainClass = "AI";
    static constexpr std::string_view kIsReady = "IsReady";
    static constexpr std::string_view kOnSpotted = "OnSpotted";
    static void ResetClassWide();

    std::string debris;  // the wreck template, carrying DroidDestroyer
    Ref<Component> _ai;  // the brain, found among the droid's children on first use

    void OnDamage(DamageInfo damage) override;
    void OnComponentDamage(DamageInfo damage) override;
    void OnDeath() override;

    using Health::ApplyDamage;
    // The player's hit, from the damage dispatch, the launchers and "OnHit": 300 bullet damage
    // from behind.
    void ApplyDamage();
    void OnHit();

private:
    Component* Brain();
    bool BrainReady();
    void SpotIfAlive();
};

}  // namespace titan
