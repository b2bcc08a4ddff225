#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"

namespace titan {

class Component;
class EngineSystem;
class GameObject;
class Object;
class Scene;

// The running game: scenes, the object indices, the scheduler, the engine systems and the frame.
// One engine exists at a time; tests make a fresh one per case.
class Engine {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Frame(float realDelta);
    void RunFrames(int count, float realDelta = kHeadlessFrame);

    ObjectRegistry& registry() { return registry_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }

    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    void QueueDestroy(Object* target, float delay);

    // Objects created inside a build scope get their Awake and OnEnable only when the outermost
    // scope closes, so that a template can set fields first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    int buildDepth() const { return buildDepth_; }
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine) : engine_(engine) { engine_.BeginBuild(); }
        ~BuildScope() { engine_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // Focus lost or regained, minimised or restored: reaches every active component.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Scene loads, application pause and quit: the moments to make saved state durable.
    void SafePoint();
    Event<> safePoint;

    // Used by scenes and objects.
    void FlushPending(Scene& scene);
    void UnloadScene(Scene& scene);
    void ActivateScene(Scene& scene);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

private:
    struct PendingDestroy {
        ObjectHandle life;
        double due;
    };
    void ProcessDestroys();

    ObjectRegistry registry_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<EngineSystem*> systems_;
    std::vector<PendingDestroy> destroys_;
    int buildDepth_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace titan
