#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"

namespace titan {

class Engine;

using SceneBuilder = std::function<void(SceneBuild&)>;

// Scene builders by name, and the switching of the engine's active scene. A switch happens at
// the end of a frame: the old scene's objects get OnDisable and OnDestroy (their sequences and
// delayed calls end) before the new scene's first Awake.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    static void Register(std::string name, SceneBuilder builder);
    // Forgets a builder; loading that name then logs and keeps the current scene.
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // For game code: act on the current engine.
    static void LoadScene(std::string_view name);
    static AsyncOperation LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();

    void Load(std::string_view name);
    AsyncOperation LoadAsync(std::string_view name);
    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    bool loading() const { return job_ != nullptr || pendingName_.has_value(); }

    // The frame's scene-switch phase.
    void ProcessPending();
    void UnloadAll();

    // Raised with the scene's name once it is active.
    Event<const std::string&> sceneLoaded;

private:
    struct AsyncJob {
        std::shared_ptr<AsyncLoadState> state;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        bool builderRan = false;
    };

    std::unique_ptr<Scene> Build(const std::string& name, std::unique_ptr<SceneBuild>& build);
    void Activate(std::unique_ptr<Scene> next);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingName_;
    std::unique_ptr<AsyncJob> job_;
};

}  // namespace titan
