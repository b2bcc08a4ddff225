/*
 * Runs a practice target through hit, death and return. Start gives its renderers their own
 * materials and hooks into the health component; OnHit starts a short flash timer that Update
 * counts down and writes to the materials. On death the hook bursts the object and schedules
 * Respawn.
 */
#include "actors/TargetDummy.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "kits/fracture/Fracture.h"
#include "kits/shooter/CharacterHealth.h"

namespace titan {

TITAN_DEFINE_COMPONENT(TargetDummy)

void TargetDummy::Bind(ClassBinder<TargetDummy>& b) {
    b.Field("respawnDelay", &TargetDummy::respawnDelay)
        .ReadOnly("hitsTaken", [](const TargetDummy* d) { return d->hitsTaken; })
        .Op("OnHit", &TargetDummy::OnHit)
        .Op("Respawn", &TargetDummy::Respawn);
}

void TargetDummy::Start() {
    // Each dummy flashes on its own.
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>())
        if (r->material()) r->SetMaterial(r->material()->Instantiate());
    if (auto* health = GetComponent<CharacterHealth>()) {
        // The hook holds a Ref and tests it when called, because the dummy may be gone by the time
        // the health component runs it.
        health->onDeathHook = [self = Ref<TargetDummy>(this)](CharacterHealth&) {
            TargetDummy* dummy = self.get();
            if (!dummy) return;
            Fracture::Settings burst;
            burst.cuts = 2;
            Fracture::Explode(*dummy->gameObject(), burst);
            dummy->Invoke("Respawn", dummy->respawnDelay);
        };
    }
}

void TargetDummy::OnHit(HitInfo) {
    ++hitsTaken;
    // A new hit restarts the timer and does not add to it, so quick hits never build up a long
    // flash.
    flash_ = 0.15f;
}

// Health is revived before the object is switched on, so it does not come back active while still
// dead.
void TargetDummy::Respawn() {
    if (auto* health = GetComponent<CharacterHealth>()) health->Revive();
    gameObject()->SetActive(true);
}

void TargetDummy::Update() {
    flash_ = std::max(flash_ - Time::deltaTime(), 0.0f);
    // The flash does not fade: alpha stays at 0.8 until the timer reaches zero, about nine frames
    // at 60 per second, then drops to 0.
    Color tint(1.0f, 1.0f, 1.0f, flash_ > 0.0f ? 0.8f : 0.0f);
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>())
        if (auto m = r->material()) m->SetColor("_Flash", tint);
}

}  // namespace titan
