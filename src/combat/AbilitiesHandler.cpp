/*
 * Moves Player through a timed leap and draws a separate two-point rope line. SwingFunction starts
 * the animator state and suspends the collider and physics; Update then carries the player along
 * while that state is current, and noSwing ends the leap once the time is up. Start fills the
 * component references from Player, and the methods skip the ones that are missing.
 */
#include "combat/AbilitiesHandler.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AbilitiesHandler)

void AbilitiesHandler::Bind(ClassBinder<AbilitiesHandler>& b) {
    using A = AbilitiesHandler;
    // The strings are the registered names, separate from the C++ ones. HideRope and
    // firelaserDelay are not registered here.
    b.Field("Player", &A::Player)
        .Field("anim", &A::anim)
        .Field("rigidbody", &A::rigidbody)
        .Field("defaultSwingTime", &A::defaultSwingTime)
        .Field("swingTime", &A::swingTime)
        .Field("lineOne", &A::lineOne)
        .Field("isSwingFalse", &A::isSwingFalse)
        .Op("playerSwingFunction", &A::playerSwingFunction)
        .Op("SwingFunction", &A::SwingFunction)
        .Op("noSwing", &A::noSwing)
        .Op("hideLine", &A::hideLine);
}

void AbilitiesHandler::Start() {
    GameObject* player = Player.get();
    if (!player) return;
    anim = Ref<Animator>(player->GetComponent<Animator>());
    rigidbody = Ref<Rigidbody>(player->GetComponent<Rigidbody>());
    lineOne = Ref<LineRenderer>(player->GetComponent<LineRenderer>());
    if (LineRenderer* line = lineOne.get()) {
        // The line stays hidden until HideRope gives it both end points.
        line->SetEnabled(false);
        line->SetPositionCount(2);
        line->startWidth = kRopeStartWidth;
        line->endWidth = kRopeEndWidth;
    }
}

void AbilitiesHandler::Update() {
    if (Input::GetKeyDown(kSwingKey)) SwingFunction();
    Animator* a = anim.get();
    GameObject* player = Player.get();
    if (!a || !player || !a->GetCurrentStateInfo().IsName(kSwingState)) return;
    const float dt = Time::deltaTime();
    player->transform()->Translate(Vector3(0.0f, kLeapUp, kLeapForward) * dt, Space::Self);
    swingTime += dt;
    // With the default 0.8 s, the leap covers about 12.8 m forward and 6.4 m up before this ends
    // it.
    if (swingTime > defaultSwingTime) {
        noSwing();
        swingTime = 0.0f;
    }
}

void AbilitiesHandler::OnAnimatorMove() {
    Animator* a = anim.get();
    // Root motion is applied only when the animator sits on this same object, since the step below
    // moves this object and not Player.
    if (!a || a->gameObject() != gameObject()) return;
    const Vector3 delta = a->deltaPosition();
    if (glm::length(delta) <= 0.0f) return;
    // Without an enabled controller the transform is moved directly, with no collision to stop it.
    if (auto* cc = GetComponent<CharacterController>(); cc && cc->enabled())
        cc->Move(delta);
    else
        transform()->SetPosition(transform()->position() + delta);
}

void AbilitiesHandler::playerSwingFunction() {
    SwingFunction();
}

void AbilitiesHandler::SwingFunction() {
    if (Animator* a = anim.get()) a->Play(kSwingState);
    // A kinematic body ignores gravity and forces, so they do not pull against the steps Update
    // makes.
    if (Rigidbody* body = rigidbody.get()) body->SetIsKinematic(true);
    SetCollider(false);
}

void AbilitiesHandler::noSwing() {
    // With the flag set, nothing is restored and the landing trigger is not sent either.
    if (isSwingFalse) return;
    SetCollider(true);
    if (Animator* a = anim.get()) a->SetTrigger("swingLand");
    if (Rigidbody* body = rigidbody.get()) body->SetIsKinematic(false);
}

void AbilitiesHandler::SetCollider(bool on) {
    if (GameObject* player = Player.get())
        if (auto* collider = player->GetComponent<Collider>()) collider->SetEnabled(on);
}

// Shows the rope, whatever the name suggests: it places both ends and enables the line. The ends
// are copied positions, so the rope does not follow the transforms afterwards; hideLine turns it
// off.
void AbilitiesHandler::HideRope(Transform* from, Transform* to) {
    LineRenderer* line = lineOne.get();
    if (!line || !from || !to) return;
    line->SetPositionCount(2);
    line->SetPosition(0, from->position());
    line->SetPosition(1, to->position());
    line->SetEnabled(true);
}

void AbilitiesHandler::hideLine() {
    if (LineRenderer* line = lineOne.get()) line->SetEnabled(false);
}

// The Refs are taken by value so the coroutine keeps its own across the wait, and they are
// resolved only after it. HideRope then draws nothing if either end is null.
Sequence AbilitiesHandler::firelaserDelay(Ref<Transform> from, Ref<Transform> to) {
    co_await Wait(kRopeDelay);
    HideRope(from.get(), to.get());
}

}  // namespace titan
