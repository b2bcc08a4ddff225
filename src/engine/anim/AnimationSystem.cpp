/*
 * Steps the current engine's animators by the frame's delta time, gathering them first and
 * advancing them second. Does nothing when there is no engine.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace titan {
namespace {
// Stateless, so one instance serves every engine a process makes (tests make many).
AnimationSystem gSystem;
}  // namespace

void AnimationSystem::OnAnimate() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const float dt = Time::deltaTime();
    // Held as Refs because advancing one animator fires events that may destroy others; each is
    // checked again just before its turn.
    std::vector<Ref<Animator>> animators;
    for (Component* c : engine->registry().AllOfType(Animator::StaticType()))
        animators.emplace_back(static_cast<Animator*>(c));
    for (auto& ref : animators)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled() && !a->pendingDestroy()) a->Advance(dt);
}

void AnimationSystem::Install(Engine& engine) {
    engine.AddSystem(gSystem);
}

void AnimationSystem::EnsureInstalled() {
    if (Engine* engine = Engine::Current()) Install(*engine);
}

}  // namespace titan
