/*
 * Turns a spawned wreck into a copy of the droid's last pose and burns it away. SetTarget copies
 * part poses and motion, switches the droid off and the wreck on. Start launches Burn, which runs
 * over many frames: it chars the meshes, swaps in a fading material, strips the physics and then
 * hides or destroys the object. The order matters, as each stage changes what the next one finds
 * on the wreck.
 */
#include "actors/DroidDestroyer.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DroidDestroyer)

namespace {
std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    root->CollectSubtree(out, true);
    return out;
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->SetActive(shown);
}
}  // namespace

void DroidDestroyer::Bind(ClassBinder<DroidDestroyer>& b) {
    b.Field("rigidbody", &DroidDestroyer::rigidbody)
        .Field("effect", &DroidDestroyer::effect)
        .Field("partsToDestroy", &DroidDestroyer::partsToDestroy)
        .Field("burnEffects", &DroidDestroyer::burnEffects)
        .Field("deactivateOnly", &DroidDestroyer::deactivateOnly)
        .Field("destructionSpeed", &DroidDestroyer::destructionSpeed)
        .Field("addTorque", &DroidDestroyer::addTorque)
        .Field("torqueScale", &DroidDestroyer::torqueScale)
        .Field("mode", &DroidDestroyer::mode)
        .Field("burnMaterial", &DroidDestroyer::burnMaterial)
        .Field("bodyMaterial", &DroidDestroyer::bodyMaterial)
        .Field("destructionDelay", &DroidDestroyer::destructionDelay)
        .Op("SetTarget", &DroidDestroyer::SetTarget);
}

void DroidDestroyer::SetTarget(Ref<Transform> droidRef) {
    Transform* droid = droidRef.get();
    GameObject* self = gameObject();
    // The wreck stays out of the world while its parts are moved, and returns only after the droid
    // is off, so the two bodies do not push each other apart.
    self->SetActive(false);
    // With no droid to copy, the wreck keeps its own pose and simply comes back on.
    if (!droid) {
        self->SetActive(true);
        return;
    }
    const std::vector<GameObject*> droidParts = Subtree(droid->gameObject());
    // Parts are matched by name, and the first match in the droid's list wins, so droid parts
    // sharing a name all yield that one pose. A wreck part without a match is not posed.
    for (GameObject* mine : Subtree(self))
        for (GameObject* theirs : droidParts)
            if (theirs->name() == mine->name()) {
                mine->transform()->SetPositionAndRotation(theirs->transform()->position(),
                                                          theirs->transform()->rotation());
                break;
            }
    if (!rigidbody) rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    const Rigidbody* droidBody = droid->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* body = rigidbody.get();
    if (body) {
        // A droid without a body hands over zero velocity, which also clears any motion the wreck
        // had.
        body->SetVelocity(droidBody ? droidBody->velocity() : Vector3(0.0f));
        // With addTorque the spin comes from the random torque below, so the droid's own is not
        // copied.
        if (!addTorque) body->SetAngularVelocity(droidBody ? droidBody->angularVelocity() : Vector3(0.0f));
    }
    droid->gameObject()->SetActive(false);
    self->SetActive(true);
    // After switching on: a body out of the world keeps no torque.
    if (body && addTorque) body->AddRelativeTorque(Random::onUnitSphere() * torqueScale, mode);
}

void DroidDestroyer::Start() {
    StartSequence(Burn());
}

void DroidDestroyer::OnTriggerExit(Collider& other) {
    if (other.gameObject()->CompareTag(WorldTags::kPlayer)) Object::Destroy(gameObject());
}

Sequence DroidDestroyer::Burn() {
    co_await Wait(kBurnDelay);
    // A wreck that was kinematic begins to fall and tumble only here, after the delay.
    if (Rigidbody* body = rigidbody.get()) body->SetIsKinematic(false);
    const std::vector<MeshRenderer*> meshes = gameObject()->GetComponentsInChildren<MeshRenderer>();
    if (!meshes.empty() && meshes.front()->material()) {
        // One clone serves all the meshes, so a single SetFloat chars the whole wreck and the
        // source material stays unchanged. If the first mesh has no material, the bound
        // bodyMaterial is used as it is.
        bodyMaterial = meshes.front()->material()->Instantiate();
        for (MeshRenderer* mesh : meshes)
            mesh->SetMaterial(bodyMaterial);
    }
    if (effect) effect->SetActive(true);
    if (bodyMaterial) {
        float level = bodyMaterial->GetFloat("_BurnLevel", 0.0f);
        // A wreck with no burn speed chars at once rather than never.
        if (!(destructionSpeed > 0.0f)) level = 1.0f;
        // At 0.5 per second a level of 0 takes two seconds to reach 1. The last step can
        // overshoot, hence the exact value set after the loop.
        while (level < 1.0f) {
            level += destructionSpeed * Time::deltaTime();
            bodyMaterial->SetFloat("_BurnLevel", level);
            co_await NextFrame();
        }
        bodyMaterial->SetFloat("_BurnLevel", 1.0f);
    }
    ShowAll(partsToDestroy, false);
    ShowAll(burnEffects, true);
    // A clone again, so this wreck's fading does not show on others that use burnMaterial. Without
    // one the fade is skipped and only the final wait remains.
    std::shared_ptr<Material> fade = burnMaterial ? burnMaterial->Instantiate() : nullptr;
    if (fade)
        for (MeshRenderer* mesh : gameObject()->GetComponentsInChildren<MeshRenderer>())
            mesh->SetMaterial(fade);
    // The wreck stops being a thing to bump into; it only fades now.
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
        Object::Destroy(c);
    for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(true))
        Object::Destroy(body);
    if (fade) {
        float visibility = fade->GetFloat("_Visibility", 1.0f);
        // From 1 at 0.25 per second this takes four seconds. With the default speeds and levels a
        // wreck lasts about eight: one waiting, two charring, four fading and one more before it
        // goes.
        while (visibility > 0.0f) {
            visibility -= kFadeSpeed * Time::deltaTime();
            fade->SetFloat("_Visibility", visibility);
            co_await NextFrame();
        }
    }
    co_await Wait(kGoneDelay);
    if (deactivateOnly)
        gameObject()->SetActive(false);
    else
        Object::Destroy(gameObject());
}

}  // namespace titan
