#include "engine/nav/NavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshWorld.h"

namespace titan {
namespace {
// No per-engine state: every scene keeps its own in its NavMeshWorld, so one instance serves all.
NavigationSystem gSystem;
}  // namespace

void NavigationSystem::OnAnimate() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const float dt = Time::deltaTime();
    if (auto* w = engine->scenes().active().FindExtension<NavMeshWorld>()) w->Update(dt);
    if (auto* w = engine->scenes().persistent().FindExtension<NavMeshWorld>()) w->Update(dt);
}

void NavigationSystem::Install(Engine& engine) {
    engine.AddSystem(gSystem);
}

void NavigationSystem::EnsureInstalled() {
    if (Engine* engine = Engine::Current()) Install(*engine);
}

}  // namespace titan
