/*
 * Fills a level with enemy robots of eight kinds and replaces them as they die. Awake publishes
 * the instance and adjusts the Scorpian counts, OnEnable subscribes Respawner to both death
 * events, and Start places the first wave. Each death then draws a spawn point for every kind,
 * checks the mode's stopping rule and spawns one robot of the dead one's kind. Both waves go
 * through Spawn, which keeps the running total that the Career limit is tested against. Kinds
 * count from 1, while death ids and list positions count from 0.
 */
#include "play/RampageModeSpawner.h"

#include <climits>

#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/KillGoals.h"
#include "play/UIManager.h"
#include "world/DeathEvents.h"

namespace titan {

TITAN_DEFINE_COMPONENT(RampageModeSpawner)

namespace {
// Exists for its side effect: initialising the constant registers the reset function without an
// explicit call.
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(RampageModeSpawner::ResetClassWide);
    return true;
}();

// Level lists may be shorter than the number of levels; the caller chooses what a missing entry
// means.
int At(const std::vector<int>& list, int index, int fallback) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return fallback;
    return list[static_cast<size_t>(index)];
}

// Grows the list with zeros when needed: index 3 on an empty list gives 0, 0, 0, 1. The index must
// not be negative.
void SetAt(std::vector<int>& list, int index, int value) {
    if (list.size() <= static_cast<size_t>(index)) list.resize(static_cast<size_t>(index) + 1, 0);
    list[static_cast<size_t>(index)] = value;
}
}  // namespace

void RampageModeSpawner::Bind(ClassBinder<RampageModeSpawner>& b) {
    using S = RampageModeSpawner;
    b.StaticField("instance", &S::instance)
        .StaticField("lastRandomNumber", &S::lastRandomNumber)
        .Field("levelwise", &S::levelwise)
        .Field("maxEnemies", &S::maxEnemies)
        .Field("FreeModepoints", &S::FreeModepoints)
        .Field("pointsforwin", &S::pointsforwin)
        .Field("enemiesSpawned", &S::enemiesSpawned)
        .Field("robots", &S::robots)
        .Field("RobotNo1", &S::RobotNo1)
        .Field("RobotNo2", &S::RobotNo2)
        .Field("RobotNo3", &S::RobotNo3)
        .Field("RobotNo4", &S::RobotNo4)
        .Field("RobotNo5", &S::RobotNo5)
        .Field("RobotNo6", &S::RobotNo6)
        .Field("RobotNo7", &S::RobotNo7)
        .Field("RobotNo8", &S::RobotNo8)
        .Field("spawnPoints1", &S::spawnPoints1)
        .Field("spawnPoints2", &S::spawnPoints2)
        .Field("spawnPoints3", &S::spawnPoints3)
        .Field("spawnPoints4", &S::spawnPoints4)
        .Field("spawnPoints5", &S::spawnPoints5)
        .Field("spawnPoints6", &S::spawnPoints6)
        .Field("spawnPoints7", &S::spawnPoints7)
        .Field("spawnPoints8", &S::spawnPoints8)
        .Field("enemyList", &S::enemyList)
        .Field("enemyParent", &S::enemyParent)
        .Op("Respawner", &S::Respawner);
}

// Static members outlive a single spawner, so they need their own reset to the initial values.
void RampageModeSpawner::ResetClassWide() {
    instance = nullptr;
    lastRandomNumber = 0;
}

// Maps kind 1 to 8 onto the separately named lists that Bind exposes. The kind is not checked, so
// callers must stay within that range.
std::vector<int>& RampageModeSpawner::RobotNo(int kind) {
    static constexpr std::array<std::vector<int> RampageModeSpawner::*, kKinds> kLists = {
        &RampageModeSpawner::RobotNo1, &RampageModeSpawner::RobotNo2, &RampageModeSpawner::RobotNo3,
        &RampageModeSpawner::RobotNo4, &RampageModeSpawner::RobotNo5, &RampageModeSpawner::RobotNo6,
        &RampageModeSpawner::RobotNo7, &RampageModeSpawner::RobotNo8};
    return this->*kLists[static_cast<size_t>(kind - 1)];
}

std::vector<Ref<Transform>>& RampageModeSpawner::spawnPoints(int kind) {
    static constexpr std::array<std::vector<Ref<Transform>> RampageModeSpawner::*, kKinds> kLists = {
        &RampageModeSpawner::spawnPoints1, &RampageModeSpawner::spawnPoints2,
        &RampageModeSpawner::spawnPoints3, &RampageModeSpawner::spawnPoints4,
        &RampageModeSpawner::spawnPoints5, &RampageModeSpawner::spawnPoints6,
        &RampageModeSpawner::spawnPoints7, &RampageModeSpawner::spawnPoints8};
    return this->*kLists[static_cast<size_t>(kind - 1)];
}

int RampageModeSpawner::Level() const {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->levelNo : GameManager::SelectedLevel();
}

// [SECTION] Set-up

void RampageModeSpawner::Awake() {
    instance = Ref<RampageModeSpawner>(this);
    if (GameManager::SelectedMode() != KillGoals::kScorpianMode) return;
    // The lists are indexed by level minus one. A level without a target shows "/0".
    if (pointsforwin) pointsforwin->text = "/" + std::to_string(At(FreeModepoints, Level() - 1, 0));
    // Level 4 always meets one robot of kind 4 and level 10 one of kind 8.
    SetAt(RobotNo4, 3, 1);
    // These writes replace whatever count the list held, and must happen before Start reads the
    // lists.
    SetAt(RobotNo8, 9, 1);
}

void RampageModeSpawner::OnEnable() {
    Ref<RampageModeSpawner> self(this);
    // The handler holds a reference and resolves it at each event, so it does nothing if the
    // spawner no longer resolves.
    auto respawn = [self](int id) {
        if (RampageModeSpawner* s = self.get()) s->Respawner(id);
    };
    deathToken_ = DeathEvents::enemyDeath.Subscribe(respawn);
    death1Token_ = DeathEvents::enemyDeath1.Subscribe(respawn);
}

void RampageModeSpawner::OnDisable() {
    DeathEvents::enemyDeath.Unsubscribe(deathToken_);
    DeathEvents::enemyDeath1.Unsubscribe(death1Token_);
    // Each event has its own token; both return to 0 so that no old subscription is remembered
    // after disabling.
    deathToken_ = death1Token_ = 0;
}

void RampageModeSpawner::Start() {
    levelwise = Level() - 1;
    Log::Info("SpawningOK");
    for (int kind = 1; kind <= kKinds; ++kind)
        for (int j = 0; j < At(RobotNo(kind), levelwise, 0); ++j)
            Spawn(kind, j);
}

// [SECTION] Draw and respawn

int RampageModeSpawner::generateRandomNumber(int min, int max) {
    // With one number or none there is nothing to draw but a repeat: take it rather than loop.
    if (max - min < 2 && (max <= min || min == lastRandomNumber)) {
        Log::Warning("RampageModeSpawner: no second number to draw from " + std::to_string(min) + " to " +
                     std::to_string(max) + "; a repeat is taken");
        lastRandomNumber = min;
        return min;
    }
    int r = Random::Range(min, max);
    Log::Info("result:::" + std::to_string(r));
    // Ends because at this point the range holds at least one number other than the last one.
    while (r == lastRandomNumber) {
        Log::Info("resultrepeat::" + std::to_string(r));
        r = Random::Range(min, max);
        Log::Info("result:::" + std::to_string(r));
    }
    Log::Info("resultnotrepeat::" + std::to_string(r));
    lastRandomNumber = r;
    return r;
}

void RampageModeSpawner::Respawner(int id) {
    std::array<int, kKinds> drawn{};
    // Draws for all eight kinds although only one is used. As lastRandomNumber is shared, each
    // draw avoids the number drawn for the kind before it, not the point this kind used last.
    for (int kind = 1; kind <= kKinds; ++kind)
        drawn[static_cast<size_t>(kind - 1)] =
            generateRandomNumber(0, static_cast<int>(spawnPoints(kind).size()));
    Log::Info("enemyspawnedcount" + std::to_string(enemiesSpawned));
    const int level = Level();
    const int mode = GameManager::SelectedMode();
    if (mode == KillGoals::kCareerMode) {
        Log::Info("enemyspawnedcount&&&&&" + std::to_string(enemiesSpawned));
        // At least, not equal: a start wave already past the maximum must not respawn for ever.
        if (enemiesSpawned >= At(maxEnemies, level - 1, 0)) return;
    } else if (mode == KillGoals::kScorpianMode) {
        UIManager* ui = UIManager::instance.get();
        // A missing target falls back to INT_MAX, which keeps the level from being won at ordinary
        // scores. Without a UIManager the points cannot be tested and the respawn goes on.
        if (ui && ui->currentPoints >= At(FreeModepoints, level - 1, INT_MAX)) {
            StartSequence(ui->GameOverUI(1, kWonDelay));
            return;
        }
    } else {
        return;
    }
    // The id is the zero-based kind: id 2 respawns kind 3 at the point drawn for it. Ids outside 0
    // to 7 are ignored.
    if (id < 0 || id >= kKinds) return;
    Spawn(id + 1, drawn[static_cast<size_t>(id)]);
}

void RampageModeSpawner::Spawn(int kind, int pointIndex) {
    const auto& points = spawnPoints(kind);
    const std::string* name =
        static_cast<size_t>(kind - 1) < robots.size() ? &robots[static_cast<size_t>(kind - 1)] : nullptr;
    if (!name || pointIndex < 0 || static_cast<size_t>(pointIndex) >= points.size()) {
        Log::Warning("RampageModeSpawner: kind " + std::to_string(kind) + " has no template or no point " +
                     std::to_string(pointIndex) + "; spawn skipped");
        return;
    }
    // Only a robot that was really built is counted and listed, so a skipped spawn does not use up
    // the Career maximum.
    if (GameObject* robot = SpawnAt(*this, *name, points[static_cast<size_t>(pointIndex)], enemyParent)) {
        ++enemiesSpawned;
        enemyList.emplace_back(robot);
    }
}

GameObject* RampageModeSpawner::SpawnAt(Component& owner, const std::string& templateName,
                                        const Ref<Transform>& point, const Ref<Transform>& parent) {
    // The owner supplies the scene to build in and the name used in the warning. A missing scene
    // or point returns null without a log line; an unknown template is logged.
    Scene* scene = owner.gameObject()->scene();
    if (!scene || !point) return nullptr;
    if (!ObjectTemplates::Has(templateName)) {
        Log::Warning(owner.GetType().name() + ": no template \"" + templateName + "\"; spawn skipped");
        return nullptr;
    }
    return scene->Instantiate(templateName, point->position(), point->rotation(), parent.get());
}

}  // namespace titan
