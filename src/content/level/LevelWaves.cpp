/*
 * Turns the wave table into working spawners for the Career and Scorpian modes. Both entry points
 * take the holder object from the GameManager, lay out the spawn points as scene objects, add a
 * spawner and copy the table's lists into it. FillStartWaves and Common are templates because the
 * two spawner classes take the same steps with their own number of kinds. If the holder is
 * missing, nothing is created.
 */
#include "content/level/LevelWaves.h"

#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelData.h"
#include "play/RampageModeSpawner.h"
#include "play/RampageModeSpawner1.h"
#include "play/WaveTable.h"

namespace titan {
namespace {

// Kinds count from 1 and children from 0, so kind 3 reads child 2. This relies on the order in
// which SpawnPoints creates its children.
std::vector<Ref<Transform>> PointsOf(GameObject* root, int kind) {
    std::vector<Ref<Transform>> points;
    Transform* list = root->transform()->GetChild(kind - 1);
    for (int i = 0; i < list->childCount(); ++i)
        points.emplace_back(list->GetChild(i));
    return points;
}

// Every per-level list holds all 100 levels, as the spawner indexes them by level - 1.
template <class Spawner, class Entry, class Get>
void FillStartWaves(Spawner& s, const std::vector<Entry>& levels, Get robotNo) {
    // Turns the table round: it stores counts by level and then kind, while the spawner wants one
    // list per kind with an entry per level. A level with counts {4, 2} adds 4 to list 1, 2 to
    // list 2 and 0 to the others, so the lists stay equally long.
    for (int k = 1; k <= Spawner::kKinds; ++k) {
        std::vector<int>& list = s.RobotNo(k);
        list.clear();
        for (const Entry& e : levels) {
            const std::vector<int>& counts = robotNo(e);
            list.push_back(static_cast<size_t>(k - 1) < counts.size() ? counts[static_cast<size_t>(k - 1)]
                                                                      : 0);
        }
    }
}

template <class Spawner>
void Common(Spawner& s, GameManager& gm, GameObject* points) {
    // Templates are pushed in kind order, so kind k sits at index k - 1 of a list that started
    // empty. SpawnPoints makes WaveTable::kKinds1 groups; a spawner's kKinds must not exceed that,
    // or a group would be missing.
    for (int k = 1; k <= Spawner::kKinds; ++k) {
        s.robots.push_back(LevelWaves::RobotTemplate(k));
        s.spawnPoints(k) = PointsOf(points, k);
    }
    s.enemyParent = Ref<Transform>(gm.AIObj ? gm.AIObj->transform() : nullptr);
}

}  // namespace

std::string LevelWaves::RobotTemplate(int kind) {
    return "RobotEnemy" + std::to_string(kind);
}

GameObject* LevelWaves::SpawnPoints(Scene& scene, const WaveTable& table) {
    GameObject* root = scene.CreateObject("SpawnPoints");
    // A kind with no points still gets its empty object, otherwise the later kinds would move down
    // one child.
    for (int k = 1; k <= WaveTable::kKinds1; ++k) {
        GameObject* kind = scene.CreateObject("Kind " + std::to_string(k), root->transform());
        const auto& points = table.spawnPoints[static_cast<size_t>(k - 1)];
        for (size_t i = 0; i < points.size(); ++i) {
            Transform* t = scene.CreateObject("Point " + std::to_string(i), kind->transform())->transform();
            t->SetPosition(points[i].position);
            t->SetEulerAngles({0.0f, points[i].yaw, 0.0f});
        }
    }
    return root;
}

void LevelWaves::Career(Scene& scene, GameManager& gm, const WaveTable& table, int level) {
    GameObject* holder = gm.EnemySpawnercareermode.get();
    // The level is checked before anything is created, because it is used below to look up the
    // table.
    if (!holder || level < 1 || level > LevelData::kLevelCount) return;
    GameObject* points = SpawnPoints(scene, table);
    // The spelled-out return type hands back a reference; without it the lambda would copy the
    // list on every call.
    auto robotNo = [](const WaveTable::CareerLevel& e) -> const std::vector<int>& { return e.RobotNo; };
    // The level picks only the spawner class. The lists are filled for the whole career in either
    // case.
    if (table.Career(level).spawner == WaveTable::Variant::RampageModeSpawner1) {
        auto* s = holder->AddComponent<RampageModeSpawner1>();
        for (const auto& e : table.career)
            s->maxEnemies.push_back(e.maxEnemies);
        FillStartWaves(*s, table.career, robotNo);
        Common(*s, gm, points);
        return;
    }
    auto* s = holder->AddComponent<RampageModeSpawner>();
    for (const auto& e : table.career)
        s->maxEnemies.push_back(e.maxEnemies);
    FillStartWaves(*s, table.career, robotNo);
    Common(*s, gm, points);
}

void LevelWaves::Scorpian(Scene& scene, GameManager& gm, const WaveTable& table) {
    GameObject* holder = gm.EnemySpawnerScorpianmode.get();
    if (!holder) return;
    GameObject* points = SpawnPoints(scene, table);
    auto* s = holder->AddComponent<RampageModeSpawner>();
    // One points entry per level, in table order, matching the lists filled next.
    for (const auto& e : table.scorpian)
        s->FreeModepoints.push_back(e.FreeModepoints);
    FillStartWaves(*s, table.scorpian,
                   [](const WaveTable::ScorpianLevel& e) -> const std::vector<int>& { return e.RobotNo; });
    Common(*s, gm, points);
    // The target sits after the points earned: "250" then "/1000".
    if (Text* earned = gm.pointstowin.get())
        s->pointsforwin = Ref<Text>(UiKit::Label(earned->gameObject(), "pointsforwin", "",
                                                 UiPlace::Center({150, 0}, {200, 64}), UiTheme::kHeadingSize,
                                                 UiTheme::kTextMuted, TextAnchor::MiddleLeft, true));
}

}  // namespace titan
