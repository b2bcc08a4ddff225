/*
 * Fills a level with robots of up to ten kinds and replaces destroyed ones until the level's
 * maximum is reached. Start places the opening wave from the per-level counts; after that the two
 * death events drive Respawner, which draws a random point and adds one robot. Both paths end in
 * Spawn, where enemiesSpawned and enemyList grow together, so the opening wave counts towards the
 * same maximum. Kinds are numbered from 1, while event ids and list entries count from 0.
 */
#include "play/RampageModeSpawner1.h"

#include <array>

#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "play/GameManager.h"
#include "play/RampageModeSpawner.h"
#include "world/DeathEvents.h"

namespace titan {

TITAN_DEFINE_COMPONENT(RampageModeSpawner1)

namespace {
// The initialiser runs the registration during static initialisation; the value itself is never
// read.
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(RampageModeSpawner1::ResetClassWide);
    return true;
}();

// An index below 0 or past the end gives the fallback, so a level with no entry has no robots and
// a maximum of 0.
int At(const std::vector<int>& list, int index, int fallback) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return fallback;
    return list[static_cast<size_t>(index)];
}
}  // namespace

void RampageModeSpawner1::Bind(ClassBinder<RampageModeSpawner1>& b) {
    using S = RampageModeSpawner1;
    b.StaticField("instance", &S::instance)
        .Field("levelwise", &S::levelwise)
        .Field("maxEnemies", &S::maxEnemies)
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
        .Field("RobotNo9", &S::RobotNo9)
        .Field("RobotNo10", &S::RobotNo10)
        .Field("spawnPoints1", &S::spawnPoints1)
        .Field("spawnPoints2", &S::spawnPoints2)
        .Field("spawnPoints3", &S::spawnPoints3)
        .Field("spawnPoints4", &S::spawnPoints4)
        .Field("spawnPoints5", &S::spawnPoints5)
        .Field("spawnPoints6", &S::spawnPoints6)
        .Field("spawnPoints7", &S::spawnPoints7)
        .Field("spawnPoints8", &S::spawnPoints8)
        .Field("spawnPoints9", &S::spawnPoints9)
        .Field("spawnPoints10", &S::spawnPoints10)
        .Field("enemyList", &S::enemyList)
        .Field("enemyParent", &S::enemyParent)
        .Op("Respawner", &S::Respawner);
}

void RampageModeSpawner1::ResetClassWide() {
    instance = nullptr;
}

// The kind must be 1 to 10, as it is not checked here. The table of member pointers lets loops
// reach the separately bound lists by number: kind 3 takes entry 2, RobotNo3.
std::vector<int>& RampageModeSpawner1::RobotNo(int kind) {
    using S = RampageModeSpawner1;
    static constexpr std::array<std::vector<int> S::*, kKinds> kLists = {
        &S::RobotNo1, &S::RobotNo2, &S::RobotNo3, &S::RobotNo4, &S::RobotNo5,
        &S::RobotNo6, &S::RobotNo7, &S::RobotNo8, &S::RobotNo9, &S::RobotNo10};
    return this->*kLists[static_cast<size_t>(kind - 1)];
}

// Numbered as RobotNo is. It returns the kind's own list for 9 and 10 too; borrowing the points of
// kind 8 is left to Start.
std::vector<Ref<Transform>>& RampageModeSpawner1::spawnPoints(int kind) {
    using S = RampageModeSpawner1;
    static constexpr std::array<std::vector<Ref<Transform>> S::*, kKinds> kLists = {
        &S::spawnPoints1, &S::spawnPoints2, &S::spawnPoints3, &S::spawnPoints4, &S::spawnPoints5,
        &S::spawnPoints6, &S::spawnPoints7, &S::spawnPoints8, &S::spawnPoints9, &S::spawnPoints10};
    return this->*kLists[static_cast<size_t>(kind - 1)];
}

int RampageModeSpawner1::Level() const {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->levelNo : GameManager::SelectedLevel();
}

void RampageModeSpawner1::Awake() {
    instance = Ref<RampageModeSpawner1>(this);
}

void RampageModeSpawner1::OnEnable() {
    // The handlers hold a Ref that is tested on each call, not a bare this pointer.
    Ref<RampageModeSpawner1> self(this);
    auto respawn = [self](int id) {
        if (RampageModeSpawner1* s = self.get()) s->Respawner(id);
    };
    deathToken_ = DeathEvents::enemyDeath.Subscribe(respawn);
    death1Token_ = DeathEvents::enemyDeath1.Subscribe(respawn);
}

void RampageModeSpawner1::OnDisable() {
    // Pairs with OnEnable: a spawner switched off and on again without this would answer each
    // death twice.
    DeathEvents::enemyDeath.Unsubscribe(deathToken_);
    DeathEvents::enemyDeath1.Unsubscribe(death1Token_);
    deathToken_ = death1Token_ = 0;
}

void RampageModeSpawner1::Start() {
    // Levels count from 1 and the lists from 0, so level 3 reads entry 2.
    levelwise = Level() - 1;
    Log::Info("SpawningOK");
    for (int kind = 1; kind <= kKinds; ++kind) {
        // The last two kinds have no start points of their own.
        const auto& points = spawnPoints(kind > 8 ? 8 : kind);
        // Robot j stands on point j, so a count above the number of points is cut short by Spawn:
        // 5 robots on 3 points give 3 robots and 2 warnings. The maximum is not checked here.
        for (int j = 0; j < At(RobotNo(kind), levelwise, 0); ++j)
            Spawn(kind, points, j);
    }
}

void RampageModeSpawner1::Respawner(int id) {
    std::array<int, kKinds> drawn{};
    // Draws a point for all ten kinds on each call, before the checks below, although only the
    // entry for id is used. Drawing just one would change how many numbers a death takes from
    // Random.
    for (int kind = 1; kind <= kKinds; ++kind)
        drawn[static_cast<size_t>(kind - 1)] = Random::Range(0, static_cast<int>(spawnPoints(kind).size()));
    Log::Info("enemyspawnedcount" + std::to_string(enemiesSpawned));
    // At least, not equal: a start wave already past the maximum must not respawn for ever.
    if (enemiesSpawned >= At(maxEnemies, Level() - 1, 0)) return;
    // Id 0 is kind 1 and id 9 is kind 10; other ids spawn nothing.
    if (id < 0 || id >= kKinds) return;
    Spawn(id + 1, spawnPoints(id + 1), drawn[static_cast<size_t>(id)]);
}

void RampageModeSpawner1::Spawn(int kind, const std::vector<Ref<Transform>>& points, int pointIndex) {
    const std::string* name =
        static_cast<size_t>(kind - 1) < robots.size() ? &robots[static_cast<size_t>(kind - 1)] : nullptr;
    if (!name || pointIndex < 0 || static_cast<size_t>(pointIndex) >= points.size()) {
        Log::Warning("RampageModeSpawner1: kind " + std::to_string(kind) + " has no template or no point " +
                     std::to_string(pointIndex) + "; spawn skipped");
        return;
    }
    if (GameObject* robot =
            RampageModeSpawner::SpawnAt(*this, *name, points[static_cast<size_t>(pointIndex)], enemyParent)) {
        // Counted only when a robot was really made, so a skipped or failed spawn does not use up
        // the maximum.
        ++enemiesSpawned;
        enemyList.emplace_back(robot);
    }
}

}  // namespace titan
