/*
 * Keeps a health bar in step with its target. Each LateUpdate looks up the target's health if the
 * target changed, works out the fraction, then shows or hides the parts and sizes the fill.
 */
#include "actors/HealthBarCreeper.h"

#include <limits>

#include "actors/Health.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace titan {

TITAN_DEFINE_COMPONENT(HealthBarCreeper)

void HealthBarCreeper::Bind(ClassBinder<HealthBarCreeper>& b) {
    b.Field("Target", &HealthBarCreeper::Target)
        .Field("Value", &HealthBarCreeper::Value)
        .Field("HideWhenDead", &HealthBarCreeper::HideWhenDead)
        .Field("HideWhenNone", &HealthBarCreeper::HideWhenNone)
        .Field("BackgroundRect", &HealthBarCreeper::BackgroundRect)
        .Field("FillRect", &HealthBarCreeper::FillRect)
        .Field("Name", &HealthBarCreeper::Name)
        .Field("cachedTarget", &HealthBarCreeper::cachedTarget)
        .Field("cachedHealth", &HealthBarCreeper::cachedHealth);
}

void HealthBarCreeper::LateUpdate() {
    // The component lookup runs only when the target changes, not every frame.
    if (Target.get() != cachedTarget.get()) {
        cachedTarget = Target;
        cachedHealth = Ref<Health>(Target ? Target->GetComponent<Health>() : nullptr);
    }
    // Without a Health on the target, or with a maximum of zero, Value stays as others last wrote
    // it. Health of 25 out of 100 gives 0.25.
    if (const Health* health = cachedHealth.get())
        if (health->maxHealth > 0.0f) Value = health->health / health->maxHealth;
    // denorm_min is the smallest positive float, so this amounts to a test for zero or below.
    const bool hidden =
        (HideWhenDead && Value <= std::numeric_limits<float>::denorm_min()) || (HideWhenNone && !Target);
    Show(!hidden);
    if (hidden) return;
    // The fraction becomes the fill's right anchor: 0.25 puts it a quarter of the way across the
    // parent.
    if (RectTransform* fill = FillRect.get()) fill->anchorMax = Vector2(Value, 1.0f);
}

void HealthBarCreeper::Show(bool shown) {
    shown_ = shown;
    for (Component* part :
         {static_cast<Component*>(FillRect.get()), static_cast<Component*>(BackgroundRect.get()),
          static_cast<Component*>(Name.get())}) {
        if (!part) continue;
        GameObject* o = part->gameObject();
        // A part that holds the bar itself is hidden by its graphics: switching it off would stop
        // the bar from ever showing again.
        if (transform()->IsChildOf(*o->transform())) {
            for (Graphic* g : o->GetComponents<Graphic>())
                g->SetEnabled(shown);
        } else {
            o->SetActive(shown);
        }
    }
}

}  // namespace titan
