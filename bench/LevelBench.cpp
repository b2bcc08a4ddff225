#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "actors/AIActivator.h"
#include "actors/Bullet.h"
#include "actors/DroidHealth.h"
#include "actors/EnemyFireGrounded.h"
#include "actors/Enemy_Controller.h"
#include "actors/ShootGun.h"
#include "actors/WeaponAI.h"
#include "content/ContentRegistry.h"
#include "content/actors/SoldierTemplate.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/services/ServicesSystem.h"
#include "engine/services/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"
#include "kits/shooter/CharacterHealth.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

constexpr int kCareerMode = 1;
constexpr int kCreeperMode = 2;
constexpr int kScorpianMode = 3;
constexpr int kCreeperLateLevel = 80;
constexpr float kDroidStandOff = 18.0f;  // metres from the robot: inside every droid's wake sphere
constexpr int kCareerLevel = 10;
constexpr int kLateLevel = 50;
constexpr float kStandOff = 22.0f;       // metres from the soldiers' centre: inside their chase range
constexpr float kRobotStandOff = 26.0f;  // metres from the robot: inside every kind's range
constexpr float kWarmUp = 8.0f;          // seconds of game time between the alert and the measurement
// A hundred thousand hits; still small enough for a float to show each 10-point hit.
constexpr float kEnduringHealth = 1e6f;

// The engine systems a headless run of the game has, attached in the game's order. The app
// layer's own set is not linked into the benchmarks, so the same set is made here. Made before
// the engine, so that they outlive it: the engine's last scene unload still calls them.
struct HeadlessGame {
    InputSystem input;
    PhysicsSystem physics;
    AudioSystem audio;
    TweenSystem tweens;
    ServicesSystem services;
    UiSystem ui;

    void Attach(Engine& engine) {
        audio.Start(false);
        engine.AddSystem(input);
        engine.AddSystem(physics);
        NavigationSystem::Install(engine);
        AnimationSystem::Install(engine);
        engine.AddSystem(audio);
        engine.AddSystem(tweens);
        engine.AddSystem(services);
        engine.AddSystem(ui);
    }
};

void ResetGameState() {
    ClassWideReset::ResetAll();
    SelectionRecord::Reset();
    Prefs::Reset();
    Input::Reset();
    AudioSystem::ClearPlayLog();
    Time::SetTimeScale(1.0f);
}

void RunSeconds(Engine& engine, float seconds) {
    const float end = Time::unscaledTime() + seconds - 1e-4f;
    while (Time::unscaledTime() < end)
        engine.Frame(Engine::kHeadlessFrame);
}

// Builds the level scene as the level list does once a level is chosen.
bool OpenLevel(Engine& engine, int mode, int level) {
    SelectionRecord::modeNumber = mode;
    GameObject* record = engine.scenes().active().CreateObject("Record");
    record->SetActive(false);
    auto* list = record->AddComponent<LevelSelectionManager>();
    list->selectedLevelNumber = level;
    LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
    GameObject::DontDestroyOnLoad(record);
    AsyncOperation load = SceneManager::LoadSceneAsync(SceneNames::kGamePlay);
    if (!load.valid()) return false;
    for (int i = 0; i < 600 && !load.isDone(); ++i)
        engine.Frame(Engine::kHeadlessFrame);
    engine.RunFrames(2);
    return load.isDone() && GameManager::instance;
}

// Past the typed mission (Career levels up to 10 have one), the city tour and the landing notes,
// clicking through them as a player does.
bool DismissIntro(Engine& engine, GameManager& gm, bool typedMission) {
    if (typedMission) {
        for (int i = 0; i < 60 * 20 && !(gm.okbtn && gm.okbtn->activeSelf()); ++i)
            engine.Frame(Engine::kHeadlessFrame);
        auto* ok = gm.okbtn ? gm.okbtn->GetComponent<Button>() : nullptr;
        if (!ok || !ok->Click()) return false;
        engine.RunFrames(1);
        // Levels with the city tour hold the enemies back until it is skipped.
        if (gm.CanvasforskipBtn && gm.CanvasforskipBtn->activeInHierarchy()) {
            auto* skip = gm.CanvasforskipBtn->GetComponentInChildren<Button>();
            if (!skip || !skip->Click()) return false;
        }
    }
    UIManager* ui = UIManager::instance.get();
    if (!ui) return false;
    ui->landingInstuctionOk();
    engine.RunFrames(2);
    return static_cast<bool>(gm.activePlayer);
}

bool IsOwn(const Collider* c, const GameObject& player) {
    for (const GameObject* o = c ? c->gameObject() : nullptr; o; o = o->parentObject())
        if (o == &player) return true;
    return false;
}

// Open street on the ring of `distance` around `centre`, level with it, with room for a body of
// `clearance` metres; the search starts at direction `first` of 24. Colliders of `self` take no room.
std::optional<Vector3> OpenGround(const Vector3& centre, float distance, float clearance, int first,
                                  const GameObject& self) {
    constexpr int kDirections = 24;
    constexpr float kProbe = 200.0f;
    for (int k = 0; k < kDirections; ++k) {
        const float angle = 6.2831853f * static_cast<float>((first + k) % kDirections) / kDirections;
        const Vector3 xz = centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
        RaycastHit hit;
        if (!Physics::Raycast({xz.x, centre.y + kProbe, xz.z}, {0, -1, 0}, hit, kProbe * 2.0f)) continue;
        // The same street, not a roof or a wall top.
        if (hit.normal.y < 0.7f || std::abs(hit.point.y - centre.y) > 1.5f) continue;
        bool open = true;
        for (Collider* c :
             Physics::OverlapSphere(hit.point + Vector3(0.0f, clearance + 0.1f, 0.0f), clearance, -1, false))
            open = open && IsOwn(c, self);
        if (open) return hit.point;
    }
    return std::nullopt;
}

// Puts a body with its capsule's foot on `ground`, facing `centre`.
void StandAt(GameObject& body, const Vector3& ground, const Vector3& centre, float defaultFeet) {
    float feet = defaultFeet;
    if (const auto* cc = body.GetComponent<CharacterController>())
        feet = cc->center().y - cc->height() * 0.5f;
    const Vector3 at = ground + Vector3(0.0f, 0.05f - feet, 0.0f);
    body.transform()->SetPosition(at);
    Vector3 to = centre - at;
    to.y = 0.0f;
    if (glm::length(to) > 1e-4f) body.transform()->LookAt(at + to);
}

// Stands the robot on open street `distance` from `centre`, facing it; false when the ring has none.
bool StandNear(GameObject& player, const Vector3& centre, float distance) {
    const std::optional<Vector3> ground = OpenGround(centre, distance, 2.0f, 0, player);
    if (!ground) return false;
    StandAt(player, *ground, centre, -PlayerRobotTemplate::kHeight * 0.5f);
    return true;
}

struct Census {
    int alive = 0;
    int alerted = 0;
    int inRange = 0;       // close enough that their guns' timers fire
    int aimedAtRobot = 0;  // their gun's line of fire meets the robot first, so the rounds live
    int firePose = 0;
};

Census Count(const std::vector<Ref<Enemy_Controller>>& soldiers, const GameObject& player) {
    Census c;
    for (const Ref<Enemy_Controller>& ref : soldiers) {
        Enemy_Controller* s = ref.get();
        if (!s || s->Death || s->Health <= 0.0f) continue;
        ++c.alive;
        if (s->Alert) ++c.alerted;
        const float d = glm::length(player.transform()->position() - s->transform()->position());
        if (d < s->range) ++c.inRange;
        if (Animator* anim = s->E_Anim.get(); anim && anim->GetBool("Fire")) ++c.firePose;
        auto* gun = s->gameObject()->GetComponentInChildren<ShootGun>();
        if (!gun || !gun->Aim_Point) continue;
        const Transform* aim = gun->Aim_Point->transform();
        RaycastHit hit;
        if (Physics::Raycast(aim->position(), aim->forward(), hit, Bullet::kLookAhead) && hit.collider &&
            hit.collider->gameObject()->CompareTag(WorldTags::kPlayer))
            ++c.aimedAtRobot;
    }
    return c;
}

int ShotsHeard() {
    const auto& log = AudioSystem::PlayLog();
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [](const AudioPlay& p) { return p.clip == SoldierTemplate::kShotSound; }));
}

int RobotsInRange(const std::vector<Ref<EnemyFireGrounded>>& robots) {
    int n = 0;
    for (const Ref<EnemyFireGrounded>& r : robots)
        if (r && !r->dead && r->isInRange) ++n;
    return n;
}

// One headless frame of a real level scene (the city, its traffic and HUD, the level's soldiers and
// wave robots) in the middle of a firefight: every soldier alerted and closed in on the robot, every
// wave robot standing in range of it, all of them firing. Game logic, physics and navigation together.
void Firefight(benchmark::State& state, int mode, int level) {
    ResetGameState();
    Random::InitState(1);
    ContentRegistry::RegisterAll();
    {
        HeadlessGame game;
        Engine engine;
        game.Attach(engine);
        if (!OpenLevel(engine, mode, level)) {
            state.SkipWithError("the level scene did not load");
            return;
        }
        GameManager& gm = *GameManager::instance;
        if (!DismissIntro(engine, gm, mode == kCareerMode && level <= 10)) {
            state.SkipWithError("the intro could not be dismissed");
            return;
        }
        GameObject& player = *gm.activePlayer;

        std::vector<Ref<Enemy_Controller>> soldiers;
        Vector3 centre(0.0f);
        for (Enemy_Controller* s : Objects::FindObjectsOfType<Enemy_Controller>()) {
            soldiers.emplace_back(s);
            centre += s->transform()->position();
        }
        if (!soldiers.empty()) {
            centre /= static_cast<float>(soldiers.size());
            if (!StandNear(player, centre, kStandOff)) {
                state.SkipWithError("no open street near the soldiers");
                return;
            }
        }
        // Their fire would end the level long before the measurement does.
        gm.playerHealth = kEnduringHealth;
        if (CharacterHealth* health = player.GetComponent<CharacterHealth>())
            health->maxHealth = health->health = kEnduringHealth;

        engine.RunFrames(2);
        for (const Ref<Enemy_Controller>& s : soldiers)
            if (s && !s->Alert) {
                s->Alert = true;
                s->Alert_Enemy();
            }
        // The start wave walks in from its far points; it is brought to the robot's street instead.
        std::vector<Ref<EnemyFireGrounded>> robots;
        const Vector3 at = player.transform()->position();
        for (EnemyFireGrounded* r : Objects::FindObjectsOfType<EnemyFireGrounded>()) {
            const float reach = std::sqrt(r->maxRange);
            const int first = static_cast<int>(robots.size()) * 5;
            if (auto ground =
                    OpenGround(at, std::min(kRobotStandOff, reach * 0.8f), 3.0f, first, *r->gameObject()))
                StandAt(*r->gameObject(), *ground, at, 0.0f);
            robots.emplace_back(r);
        }
        if (soldiers.empty() && robots.empty()) {
            state.SkipWithError("the level has no enemies");
            return;
        }
        const float warmUpHealth = gm.playerHealth;
        const int warmUpShots = ShotsHeard();
        RunSeconds(engine, kWarmUp);

        const float startTime = Time::time();
        const float startHealth = gm.playerHealth;
        const int startShots = ShotsHeard();
        const PhysicsWorld& physicsWorld = engine.scenes().active().Extension<PhysicsWorld>();
        const int startBuilds = physicsWorld.staticTreeBuilds();
        for (auto _ : state)
            engine.Frame(Engine::kHeadlessFrame);
        // Shots come and go all the time; the city's static tree must not be built again for them.
        state.counters["staticTreeBuilds"] = physicsWorld.staticTreeBuilds() - startBuilds;
        const float seconds = std::max(Time::time() - startTime, 1e-6f);

        const Census c = Count(soldiers, player);
        state.counters["soldiers"] = static_cast<double>(soldiers.size());
        state.counters["alerted"] = c.alerted;
        state.counters["inRange"] = c.inRange;
        state.counters["aimedAtRobot"] = c.aimedAtRobot;
        state.counters["firePose"] = c.firePose;
        state.counters["warmUpShots"] = startShots - warmUpShots;
        state.counters["warmUpHits"] = (warmUpHealth - startHealth) / Bullet::kDamage;
        state.counters["shotsPerSec"] = (ShotsHeard() - startShots) / seconds;
        state.counters["hitsPerSec"] = (startHealth - gm.playerHealth) / Bullet::kDamage / seconds;
        if (!robots.empty()) {
            state.counters["robots"] = static_cast<double>(robots.size());
            state.counters["robotsInRange"] = RobotsInRange(robots);
            state.counters["healthLostPerSec"] = (startHealth - gm.playerHealth) / seconds;
        }
        state.counters["gameOver"] = gm.gameOver ? 1 : 0;
    }
    ResetGameState();
}

void BM_CareerLevel10Firefight(benchmark::State& state) {
    Firefight(state, kCareerMode, kCareerLevel);
}
BENCHMARK(BM_CareerLevel10Firefight)->Unit(benchmark::kMicrosecond);

void BM_CareerLevel50Firefight(benchmark::State& state) {
    Firefight(state, kCareerMode, kLateLevel);
}
BENCHMARK(BM_CareerLevel50Firefight)->Unit(benchmark::kMicrosecond);

// Scorpian levels start in the robot; the robot is what the wave fires at here.
void BM_ScorpianLevel50Firefight(benchmark::State& state) {
    Firefight(state, kScorpianMode, kLateLevel);
}
BENCHMARK(BM_ScorpianLevel50Firefight)->Unit(benchmark::kMicrosecond);

// One headless frame of a late Creeper level: its whole droid line-up (15 droids of the three
// families) brought round the robot inside their wake spheres. The counters tell how many woke and
// how many have fired since.
void BM_CreeperLevel80Firefight(benchmark::State& state) {
    ResetGameState();
    Random::InitState(1);
    ContentRegistry::RegisterAll();
    {
        HeadlessGame game;
        Engine engine;
        game.Attach(engine);
        if (!OpenLevel(engine, kCreeperMode, kCreeperLateLevel)) {
            state.SkipWithError("the level scene did not load");
            return;
        }
        GameManager& gm = *GameManager::instance;
        if (!DismissIntro(engine, gm, false)) {
            state.SkipWithError("the intro could not be dismissed");
            return;
        }
        GameObject& player = *gm.activePlayer;
        engine.RunFrames(2);
        std::vector<Ref<DroidHealth>> droids;
        const Vector3 at = player.transform()->position();
        for (DroidHealth* d : Objects::FindObjectsOfType<DroidHealth>()) {
            float reach = kDroidStandOff;
            if (auto* activator = d->gameObject()->GetComponentInChildren<AIActivator>();
                activator && activator->activeRadius > 0.0f)
                reach = std::min(reach, activator->activeRadius * 0.8f);
            const int first = static_cast<int>(droids.size()) * 5;
            // On its box's foot: a body sunk into the street would be pushed out through it.
            float feet = 0.0f;
            if (const auto* box = d->GetComponent<BoxCollider>())
                feet = box->center().y - box->size().y * 0.5f;
            if (auto ground = OpenGround(at, reach, 3.0f, first, *d->gameObject()))
                StandAt(*d->gameObject(), *ground, at, feet);
            droids.emplace_back(d);
        }
        if (droids.empty()) {
            state.SkipWithError("the level has no droids");
            return;
        }
        const float warmUpStart = Time::time();
        RunSeconds(engine, kWarmUp);

        auto weapons = [&] {
            std::vector<WeaponAI*> all;
            for (const Ref<DroidHealth>& d : droids)
                if (d && !d->dead)
                    if (auto* w = d->gameObject()->GetComponentInChildren<WeaponAI>()) all.push_back(w);
            return all;
        };
        int awake = 0;
        for (const Ref<DroidHealth>& d : droids)
            if (auto* a = d ? d->gameObject()->GetComponentInChildren<AIActivator>(true) : nullptr;
                a && a->awake())
                ++awake;
        std::vector<std::pair<WeaponAI*, float>> before;
        for (WeaponAI* w : weapons())
            before.emplace_back(w, w->lastFireTime);
        const float startTime = Time::time();
        for (auto _ : state)
            engine.Frame(Engine::kHeadlessFrame);
        const float seconds = std::max(Time::time() - startTime, 1e-6f);
        int fired = 0;
        int firedSinceWarmUp = 0;
        for (WeaponAI* w : weapons())
            if (w->lastFireTime > warmUpStart) ++firedSinceWarmUp;
        for (WeaponAI* w : weapons())
            for (const auto& [was, last] : before)
                if (was == w && w->lastFireTime > last) ++fired;
        state.counters["droids"] = static_cast<double>(droids.size());
        state.counters["awake"] = awake;
        state.counters["firedDuringRun"] = fired;
        state.counters["firedSinceWarmUp"] = firedSinceWarmUp;
        state.counters["gameSeconds"] = seconds;
        state.counters["gameOver"] = gm.gameOver ? 1 : 0;
    }
    ResetGameState();
}
BENCHMARK(BM_CreeperLevel80Firefight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
