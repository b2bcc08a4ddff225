/*
 * Keeps the table of scene builders and carries out scene switches in two stages. Load and
 * LoadAsync only record a request, each cancelling the other's, and ProcessPending acts on it
 * later. A plain load is built and activated within one call, while an asynchronous one advances
 * by one step per call and reports progress through a state shared with the caller's
 * AsyncOperation. Both end in Activate, which replaces the active scene; the persistent scene
 * stays.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace titan {
namespace {
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}
constexpr float kBuildShare = 0.9f;  // progress reached when building is done, before activation
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Empty")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Neither starting scene goes through Activate, so they are marked here; otherwise objects
    // created in them would stay deferred.
    active_->MarkLoaded();
    persistent_->MarkLoaded();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

void SceneManager::Unregister(std::string_view name) {
    if (auto it = Builders().find(name); it != Builders().end()) Builders().erase(it);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [name, b] : Builders())
        out.push_back(name);
    return out;
}

void SceneManager::LoadScene(std::string_view name) {
    if (Engine* e = Engine::Current()) e->scenes().Load(name);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    if (Engine* e = Engine::Current()) return e->scenes().LoadAsync(name);
    return {};
}

Scene* SceneManager::GetActiveScene() {
    Engine* e = Engine::Current();
    return e ? &e->scenes().active() : nullptr;
}

void SceneManager::Load(std::string_view name) {
    // An unknown name is refused before anything changes, so a load already under way goes on.
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    if (job_) {
        Log::Warning("Loading of scene '" + job_->state->sceneName + "' abandoned for '" + std::string(name) +
                     "'");
        job_.reset();
    }
    pendingName_ = std::string(name);
}

AsyncOperation SceneManager::LoadAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no scene of that name is registered");
        return {};
    }
    if (job_)
        Log::Warning("Loading of scene '" + job_->state->sceneName + "' abandoned for '" + std::string(name) +
                     "'");
    pendingName_.reset();
    job_ = std::make_unique<AsyncJob>();
    job_->state = std::make_shared<AsyncLoadState>();
    job_->state->sceneName = std::string(name);
    job_->scene = std::make_unique<Scene>(std::string(name));
    job_->build = std::make_unique<SceneBuild>(*job_->scene);
    return AsyncOperation(job_->state);
}

void SceneManager::ProcessPending() {
    if (pendingName_) {
        // The request is copied and cleared before the build, so a Load made by the builder or by
        // the new scene is kept for the next call instead of being wiped.
        std::string name = *pendingName_;
        pendingName_.reset();
        auto scene = std::make_unique<Scene>(name);
        SceneBuild build(*scene);
        Builders().find(name)->second(build);
        build.RunAll();
        Activate(std::move(scene));
        return;
    }
    if (!job_) return;
    AsyncJob& job = *job_;
    // The first call runs the builder itself, which may queue steps; later calls run one step
    // each.
    if (!job.builderRan) {
        job.builderRan = true;
        Builders().find(job.state->sceneName)->second(*job.build);
    } else {
        job.build->RunNext();
    }
    // The builder counts as one step. With three queued steps progress goes 0.225, 0.45, 0.675,
    // 0.9; with none it is 0.9 at once.
    size_t total = job.build->stepCount() + 1;
    size_t done = job.build->stepsDone() + 1;
    float progress = kBuildShare * static_cast<float>(done) / static_cast<float>(total);
    // A step may add further steps, which raises the total; the maximum keeps the progress from
    // going back.
    job.state->progress = std::max(job.state->progress, progress);
    if (job.build->finished() && job.state->allowSceneActivation) {
        // State and scene are taken out of the job because it is dropped before Activate, so that
        // a load requested by the new scene's callbacks is not thrown away.
        auto state = job.state;
        auto scene = std::move(job.scene);
        job_.reset();
        Activate(std::move(scene));
        // Set only after Activate, so whoever sees isDone finds the new scene already active.
        state->progress = 1.0f;
        state->isDone = true;
    }
}

void SceneManager::Activate(std::unique_ptr<Scene> next) {
    // The old scene is unloaded while still the active one, and the new one is marked loaded
    // before the engine activates it.
    engine_.UnloadScene(*active_);
    active_ = std::move(next);
    active_->MarkLoaded();
    engine_.ActivateScene(*active_);
    Log::Info("Scene '" + active_->name() + "' loaded");
    sceneLoaded.Raise(active_->name());
}

void SceneManager::UnloadAll() {
    job_.reset();
    pendingName_.reset();
    engine_.UnloadScene(*active_);
    engine_.UnloadScene(*persistent_);
}

}  // namespace titan
