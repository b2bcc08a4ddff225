#include "app/SoakRunner.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/KillGoals.h"
#include "play/LevelStats.h"
#include "play/UIManager.h"

namespace titan {
namespace {

constexpr int kModes = 3;
constexpr int kStyles = 3;

// The level scene reads the chosen level from the level list's controller, which outlives the
// list's scene as when a level is chosen there; without a list a persistent stand-in carries it,
// as the next-level button makes one.
LevelSelectionManager& LevelRecord() {
    if (LevelSelectionManager* list = LevelSelectionManager::instance.get()) {
        GameObject::DontDestroyOnLoad(list->gameObject());
        list->SetEnabled(false);
        return *list;
    }
    GameObject* holder = SceneManager::GetActiveScene()->CreateObject("LevelSelectionManager");
    auto* list = holder->AddComponent<LevelSelectionManager>();
    list->SetEnabled(false);
    LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
    GameObject::DontDestroyOnLoad(holder);
    return *list;
}

// What a player does on one frame: dismiss the intro panels (the Career mission is taken as read
// at once, so that the level runs in its short time), fire in bursts, and by the style of the
// level win it on kills or lose it.
void Act(const SoakRunner::LevelChoice& choice, int frame) {
    Input::SetButton("Fire", (frame / 20) % 2 == 0);
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (frame % 30 == 10) {
        if (LevelStats* stats = gm->levelStatsRef.get();
            stats && stats->EnemyIntroPanel && stats->EnemyIntroPanel->activeInHierarchy())
            gm->okbtnfun();
        if (UIManager* ui = UIManager::instance.get();
            ui && ui->landingInstrutionPanel.get() && ui->landingInstrutionPanel->activeInHierarchy())
            ui->landingInstuctionOk();
    }
    if (frame != 120) return;
    if (choice.style == 1) {
        for (int i = 0; i < 200 && !KillGoals::IsReached(choice.mode, gm->levelNo, gm->enemyCount); ++i)
            gm->killingGangstarCount();
        if (!KillGoals::IsReached(choice.mode, gm->levelNo, gm->enemyCount)) gm->levelCompleted();
    } else if (choice.style == 2) {
        gm->ReducePlayerHealth(1.0e6f);
    }
}

// The menu screens, for a few frames each: their adverts, records and controllers
// come and go between levels as a player's do.
void VisitMenus(Engine& engine) {
    for (std::string_view scene : {SceneNames::kMenu, SceneNames::kGunSelection, SceneNames::kModeSelection,
                                   SceneNames::kLevelSelection}) {
        SceneManager::LoadScene(scene);
        for (int frame = 0; frame < 120 && !engine.quitRequested(); ++frame)
            engine.Frame(Engine::kHeadlessFrame);
    }
}

void Print(std::FILE* out, Engine& engine, const SoakRunner::Sample& s) {
    std::fprintf(
        out,
        "soak: minute %5.1f  levels %7lld  rss %7.1f MB  heap %7.1f MB of %.1f (+%.1f MB mapped)  records: "
        "log %zu, analytics %zu, ads %zu, audio %zu; objects kept %zu, behaviours %zu\n",
        s.minutes, static_cast<long long>(s.levels), s.residentMb, s.heapMb, s.arenaMb, s.mappedMb,
        Log::Lines().size(), Analytics::Events().size(), Advertising::Requests().size(),
        AudioSystem::PlayLog().size(), engine.scenes().persistent().objectCount(),
        engine.registry().behaviourCount());
    std::fflush(out);
}

}  // namespace

SoakRunner::LevelChoice SoakRunner::Choice(int64_t index) {
    const int mode = static_cast<int>(index % kModes) + 1;
    const int level = static_cast<int>((index / kModes) % KillGoals::kLastLevel) + 1;
    const int style = static_cast<int>((index / kModes) % kStyles);
    return {mode, level, style};
}

void SoakRunner::PlayLevel(Engine& engine, const LevelChoice& choice) {
    SelectionRecord::modeNumber = choice.mode;
    LevelRecord().selectedLevelNumber = choice.level;
    // Built in steps across frames, as the menus and the next-level button load it.
    AsyncOperation load = SceneManager::LoadSceneAsync(SceneNames::kGamePlay);
    for (int frame = 0; frame < kMaxLoadFrames && load.valid() && !load.isDone() && !engine.quitRequested();
         ++frame)
        engine.Frame(Engine::kHeadlessFrame);
    for (int frame = 0; frame < kFramesPerLevel && !engine.quitRequested(); ++frame) {
        Act(choice, frame);
        engine.Frame(Engine::kHeadlessFrame);
    }
    Input::SetButton("Fire", false);
}

double SoakRunner::ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

double SoakRunner::HeapMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double SoakRunner::ArenaMb() {
    return static_cast<double>(mallinfo2().arena) / (1024.0 * 1024.0);
}

double SoakRunner::MappedMb() {
    return static_cast<double>(mallinfo2().hblkhd) / (1024.0 * 1024.0);
}

const SoakRunner::Sample* SoakRunner::SampleAt(const std::vector<Sample>& samples, double minute) {
    // The sample taken at that minute's mark, a little after it; the last one if the run ended first.
    for (const Sample& s : samples)
        if (s.minutes >= minute - 0.05) return &s;
    return samples.empty() ? nullptr : &samples.back();
}

double SoakRunner::SettledMinute(const std::vector<Sample>& samples) {
    const double length = samples.empty() ? 0.0 : samples.back().minutes;
    // A short run has no minute ten: measure from its first minute, once the first levels are in.
    return length > kSettledMinute ? kSettledMinute : std::min(1.0, length);
}

double SoakRunner::GrowthPercent(const std::vector<Sample>& samples, double fromMinute) {
    const Sample* from = SampleAt(samples, fromMinute);
    if (!from || from->residentMb <= 0.0) return 0.0;
    return (samples.back().residentMb - from->residentMb) / from->residentMb * 100.0;
}

int SoakRunner::Run(Engine& engine, double minutes, std::FILE* out, int64_t maxLevels) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsedMinutes = [&] { return std::chrono::duration<double>(Clock::now() - start).count() / 60.0; };
    // The soak's record is its own lines; the game's log still keeps its lines in memory.
    Log::SetEcho(false);
    std::vector<Sample> samples;
    // Measured between levels, in an empty scene: what is left then is what a level left behind.
    const bool ownBreak = !SceneManager::IsRegistered(kBreakScene);
    if (ownBreak) SceneManager::Register(std::string(kBreakScene), [](SceneBuild&) {});
    auto take = [&](int64_t levels) {
        SceneManager::LoadScene(kBreakScene);
        engine.RunFrames(2);
        samples.push_back({elapsedMinutes(), levels, ResidentMb(), HeapMb(), MappedMb(), ArenaMb()});
        Print(out, engine, samples.back());
    };
    take(0);
    int64_t levels = 0;
    double nextMinute = 1.0;
    while (!engine.quitRequested()) {
        if (maxLevels > 0 ? levels >= maxLevels : elapsedMinutes() >= minutes) break;
        if (levels % kLevelsPerMenuVisit == kLevelsPerMenuVisit - 1) VisitMenus(engine);
        PlayLevel(engine, Choice(levels));
        ++levels;
        if (elapsedMinutes() >= nextMinute) {
            take(levels);
            nextMinute = static_cast<double>(static_cast<int64_t>(elapsedMinutes())) + 1.0;
        }
    }
    if (elapsedMinutes() - samples.back().minutes > 0.01) take(levels);
    engine.SafePoint();
    const double from = SettledMinute(samples);
    const Sample* settled = SampleAt(samples, from);
    std::fprintf(out,
                 "soak: %lld levels in %.1f minutes; rss %.1f MB at start, %.1f MB at minute %.1f, %.1f MB "
                 "at the end: growth %.2f %% from minute %.1f to the end\n",
                 static_cast<long long>(levels), samples.back().minutes, samples.front().residentMb,
                 settled->residentMb, settled->minutes, samples.back().residentMb,
                 GrowthPercent(samples, from), settled->minutes);
    Log::SetEcho(true);
    if (ownBreak) SceneManager::Unregister(kBreakScene);
    return 0;
}

}  // namespace titan
