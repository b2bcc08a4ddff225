#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() {
    if (gCurrent) Log::Error("A second engine was created; the first one stops being current");
    gCurrent = this;
    Time::Reset();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    scenes_->UnloadAll();
    scheduler_.Clear();
    registry_.Clear();
    scenes_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() {
    return gCurrent;
}

// [SECTION] The frame
//
// The order of one frame, which the game's timing rules rely on:
//   1. input          systems read devices into buttons and axes
//   2. time           frame count, unscaled and scaled time advance
//   3. fixed steps    as many as scaled time asks for: Start of new components, FixedUpdate,
//                     then the systems' step (physics, contact callbacks), then WaitFixed sequences
//   4. update         Start of new components, then Update
//   5. scheduled      due delayed calls, then sequences
//   6. animation      animators advance, fire their events and root motion
//   7. late update    LateUpdate
//   8. destroys       objects and components whose Destroy is due
//   9. scene switch   a pending or finished load replaces the active scene
//  10. render
void Engine::Frame(float realDelta) {
    for (EngineSystem* s : systems_)
        s->OnInput();

    Time::BeginFrame(realDelta);

    registry_.RunStarts();
    while (Time::FixedStepDue()) {
        Time::BeginFixedStep();
        registry_.RunFixedUpdate();
        for (EngineSystem* s : systems_)
            s->OnFixedStep();
        scheduler_.RunAfterFixedStep();
        Time::EndFixedStep();
    }

    registry_.RunStarts();
    registry_.RunUpdate();

    scheduler_.RunInvokes();
    scheduler_.RunSequences();

    for (EngineSystem* s : systems_)
        s->OnAnimate();

    registry_.RunLateUpdate();

    ProcessDestroys();
    scenes_->ProcessPending();
    registry_.Compact();

    for (EngineSystem* s : systems_)
        s->OnRender();
}

void Engine::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame(realDelta);
}

void Engine::AddSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

// [SECTION] Building and activation

void Engine::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ == 0) {
        FlushPending(scenes_->active());
        FlushPending(scenes_->persistent());
    }
}

void Engine::FlushPending(Scene& scene) {
    if (!scene.loaded()) return;
    auto objects = std::move(scene.pendingObjects_);
    auto components = std::move(scene.pendingComponents_);
    scene.pendingObjects_.clear();
    scene.pendingComponents_.clear();
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
        if (GameObject* o = ref.get()) {
            o->deferred_ = false;
            registry_.IndexObject(*o);
        }
    }
    for (auto& ref : components)
        if (Component* c = ref.get()) registry_.IndexComponent(*c);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || c->pendingDestroy_ || !c->gameObject_->activeInHierarchy() || c->gameObject_->deferred_)
            continue;
        c->RunAwake();
        c->RefreshLive();
    }
}

void Engine::ActivateScene(Scene& scene) {
    FlushPending(scene);
    for (EngineSystem* s : systems_)
        s->OnSceneActivated(scene);
    SafePoint();
}

void Engine::UnloadScene(Scene& scene) {
    for (EngineSystem* s : systems_)
        s->OnSceneUnloading(scene);
    // Callbacks of the objects going may move others out to the top (a trigger re-parenting what it
    // held): take the roots again until none are left, so nothing outlives its scene's systems.
    std::vector<Ref<GameObject>> roots;
    for (int round = 0; round < 16; ++round) {
        roots.clear();
        for (GameObject* o : scene.GetRootGameObjects())
            if (!o->pendingDestroy_) roots.emplace_back(o);
        if (roots.empty()) break;
        for (auto& root : roots)
            if (GameObject* o = root.get()) DestroyNow(*o);
    }
    // Deferred objects that never reached the index.
    scene.pendingObjects_.clear();
    scene.pendingComponents_.clear();
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !ObjectTable::Resolve(d.life); });
}

// [SECTION] Destruction

void Engine::QueueDestroy(Object* target, float delay) {
    destroys_.push_back({target->handle(), static_cast<double>(Time::time()) + std::max(0.0f, delay)});
}

void Engine::ProcessDestroys() {
    // OnDestroy handlers may destroy more: run until nothing due is left, within reason.
    for (int round = 0; round < 16; ++round) {
        const double now = Time::time();
        std::vector<ObjectHandle> due;
        for (auto& d : destroys_)
            if (d.due <= now && ObjectTable::Resolve(d.life)) due.push_back(d.life);
        std::erase_if(destroys_, [now](const PendingDestroy& d) {
            return d.due <= now || !ObjectTable::Resolve(d.life);
        });
        if (due.empty()) return;
        for (ObjectHandle handle : due) {
            Object* target = ObjectTable::Resolve(handle);
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target))
                DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyNow(*component);
        }
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (object.pendingDestroy_) return;
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree, true);
    for (GameObject* o : subtree) {
        o->pendingDestroy_ = true;
        for (auto& c : o->components_)
            c->pendingDestroy_ = true;
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && c->callbacks_) c->OnDestroy();
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            scheduler_.StopAllOf(*c);
            scheduler_.CancelInvoke(*c, {});
            registry_.UnindexComponent(*c);
        }
        registry_.UnindexObject(*o);
    }
    object.transform()->DetachFromParent();
    Scene* scene = object.scene();
    std::vector<std::unique_ptr<GameObject>> owned;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        owned.push_back(scene->Release(*it));
    owned.clear();  // children first
}

void Engine::DestroyNow(Component& component) {
    if (component.pendingDestroy_) return;
    if (!component.callbacks_) {
        Log::Error("A Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    component.pendingDestroy_ = true;
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    if (component.awoken_) component.OnDestroy();
    scheduler_.StopAllOf(component);
    scheduler_.CancelInvoke(component, {});
    registry_.UnindexComponent(component);
    GameObject* owner = component.gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        auto doomed = std::move(*it);
        list.erase(it);
    }
}

// [SECTION] Application state

void Engine::SetApplicationPaused(bool paused) {
    paused_ = paused;
    std::vector<Ref<Component>> targets;
    for (GameObject* root : scenes_->persistent().GetRootGameObjects()) {
        std::vector<GameObject*> objects;
        root->CollectSubtree(objects, false);
        for (GameObject* o : objects)
            for (auto& c : o->components())
                targets.emplace_back(c.get());
    }
    for (GameObject* root : scenes_->active().GetRootGameObjects()) {
        std::vector<GameObject*> objects;
        root->CollectSubtree(objects, false);
        for (GameObject* o : objects)
            for (auto& c : o->components())
                targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->awoken_ && c->callbacks_ && !c->pendingDestroy_) c->OnApplicationPause(paused);
    }
    if (paused) SafePoint();
}

void Engine::SafePoint() {
    for (EngineSystem* s : systems_)
        s->OnSafePoint();
    safePoint.Raise();
}

}  // namespace titan
