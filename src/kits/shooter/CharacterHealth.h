#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "kits/shooter/HitInfo.h"

namespace titan {

// Hit points of a character. Takes "OnHit" records; dies once at zero and tells whoever listens.
class CharacterHealth : public Component {
    TITAN_COMPONENT(CharacterHealth, Component)

public:
    static void Bind(ClassBinder<CharacterHealth>& b);

    float maxHealth = 100.0f;
    float health = 100.0f;
    bool isPlayer = false;
    bool invulnerable = false;

    bool dead() const { return dead_; }

    // Receiver of the "OnHit" message.
    void OnHit(HitInfo hit);
    // Lowers health by `amount` (negative or NaN amounts do nothing); may kill.
    void TakeDamage(float amount);
    void Die();
    void Revive();

    // Game hooks: every registered hit (after the health change), and the one death.
    std::function<void(CharacterHealth&, const HitInfo&)> onHitHook;
    std::function<void(CharacterHealth&)> onDeathHook;
    Event<CharacterHealth*> died;  // the death notification, raised once

    void Awake() override;

private:
    bool dead_ = false;
};

}  // namespace titan
