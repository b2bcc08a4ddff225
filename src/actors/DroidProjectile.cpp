/*
 * Flies a pooled shot forward and ends it in an explosion. OnEnable resets the flight state, so
 * the same object can be fired again. Update moves the shot, then checks contact, age and
 * distance; the first limit reached calls Explode, which hides the body, spawns the blast and
 * starts a sequence that switches the object off once its trail has died. Once collided is set,
 * Update does nothing until the next enable.
 */
#include "actors/DroidProjectile.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DroidProjectile)

void DroidProjectile::Bind(ClassBinder<DroidProjectile>& b) {
    b.Field("speed", &DroidProjectile::speed)
        .Field("lifeTime", &DroidProjectile::lifeTime)
        .Field("dist", &DroidProjectile::dist)
        .Field("radius", &DroidProjectile::radius)
        .Field("ignoreLayers", &DroidProjectile::ignoreLayers)
        .Field("particleEffect", &DroidProjectile::particleEffect)
        .Field("explosion", &DroidProjectile::explosion)
        .Field("damageAmount", &DroidProjectile::damageAmount)
        .Field("forceAmount", &DroidProjectile::forceAmount)
        .Field("spawnTime", &DroidProjectile::spawnTime)
        .Field("distance", &DroidProjectile::distance)
        .Field("collided", &DroidProjectile::collided)
        .Field("hitCollider", &DroidProjectile::hitCollider);
}

void DroidProjectile::OnEnable() {
    spawnTime = Time::time();
    distance = 0.0f;
    collided = false;
    // Otherwise a shot that ran out of time could attach its blast to the target of an earlier
    // flight.
    hitCollider = nullptr;
    ShowBody(true);
}

void DroidProjectile::ShowBody(bool shown) {
    if (auto* body = GetComponent<MeshRenderer>()) body->SetEnabled(shown);
    GameObject* effect = particleEffect.get();
    if (!effect) return;
    // Hiding leaves the effect object on and only stops the looping, so particles already in the
    // air can finish.
    if (shown) effect->SetActive(true);
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->looping = shown;
        if (shown && !ps->isPlaying()) ps->Play();
    }
}

void DroidProjectile::Update() {
    if (collided) return;
    Move();
    // Movement comes first, so the test uses this frame's position. Below the arming distance
    // contacts are not looked for, which lets the shot clear whatever it starts beside.
    const bool hit = distance >= kArmingDistance && Touching();
    if (hit || Time::time() - spawnTime > lifeTime || distance > dist) Explode();
}

void DroidProjectile::Move() {
    Advance(speed * Time::deltaTime());
}

void DroidProjectile::Advance(float metres) {
    transform()->Translate(transform()->forward() * metres, Space::World);
    // Adds up the path flown, not the straight line from the start, so turning on the way still
    // uses up range.
    distance += metres;
}

bool DroidProjectile::Touching() {
    bool touching = false;
    // The mask is inverted because ignoreLayers names the layers to skip: a value of 4 has bit 2
    // set and leaves out layer 2.
    for (Collider* c : Physics::OverlapSphere(transform()->position(), radius, ~ignoreLayers, false)) {
        // Its own body is not an obstacle.
        if (c->transform() == transform() || c->transform()->IsChildOf(*transform())) continue;
        // The loop runs on after a match, so with several contacts the last one listed becomes
        // hitCollider.
        hitCollider = Ref<Collider>(c);
        touching = true;
    }
    return touching;
}

void DroidProjectile::Explode() {
    collided = true;
    ShowBody(false);
    Transform* self = transform();
    if (!explosion.empty()) {
        RaycastHit ray;
        // A surface within one radius ahead gives the blast a contact point and a normal to face
        // along. A contact to the side may miss this ray, and the blast then takes the shot's own
        // pose.
        const bool rayHit = Physics::Raycast(self->position(), self->forward(), ray, radius, ~ignoreLayers);
        GameObject* blast =
            rayHit ? gameObject()->scene()->Instantiate(explosion, ray.point, Mathf::LookRotation(ray.normal))
                   : gameObject()->scene()->Instantiate(explosion, self->position(), self->rotation());
        if (blast)
            if (Collider* struck = hitCollider.get()) blast->transform()->SetParent(struck->transform());
    }
    StartSequence(ReturnWhenEffectEnds());
}

Sequence DroidProjectile::ReturnWhenEffectEnds() {
    // The trail plays out before the shot goes back to its pool; an effect with nothing left alive
    // counts as ended even if nobody switches it off.
    for (;;) {
        // Fetched anew each frame, because the effect may be destroyed or switched off while the
        // sequence waits; either ends the wait.
        GameObject* effect = particleEffect.get();
        if (!effect || !effect->activeSelf()) break;
        bool alive = false;
        for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true))
            alive = alive || ps->IsAlive();
        if (!alive) break;
        co_await NextFrame();
    }
    // Switching off rather than destroying is what allows reuse: the next enable runs OnEnable and
    // starts a fresh flight.
    gameObject()->SetActive(false);
}

}  // namespace titan
