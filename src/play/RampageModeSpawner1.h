#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace titan {

// The ten-kind wave spawner: the same start wave and replacements as RampageModeSpawner, with a
// plain random draw and the maximum rule in every mode, and no points target. Kinds 9 and 10
// start on the points of kind 8.
class RampageModeSpawner1 : public Component {
    TITAN_COMPONENT(RampageModeSpawner1, Component)

public:
    static void Bind(ClassBinder<RampageModeSpawner1>& b);

    static constexpr int kKinds = 10;

    static inline Ref<RampageModeSpawner1> instance;
    static void ResetClassWide();

    int levelwise = 0;
    std::vector<int> maxEnemies;  // per level
    int enemiesSpawned = 0;
    std::vector<std::string> robots;  // template names; kind k is entry k - 1
    std::vector<int> RobotNo1, RobotNo2, RobotNo3, RobotNo4, RobotNo5, RobotNo6, RobotNo7, RobotNo8, RobotNo9,
        RobotNo10;
    std::vector<Ref<Transform>> spawnPoints1, spawnPoints2, spawnPoints3, spawnPoints4, spawnPoints5,
        spawnPoints6, spawnPoints7, spawnPoints8, spawnPoints9, spawnPoints10;
    std::vector<Ref<GameObject>> enemyList;
    Ref<Transform> enemyParent;  // spawned robots go under the enemies' root, so the intro holds them

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void Respawner(int id);

    std::vector<int>& RobotNo(int kind);
    std::vector<Ref<Transform>>& spawnPoints(int kind);

private:
    int Level() const;
    void Spawn(int kind, const std::vector<Ref<Transform>>& points, int pointIndex);

    Event<int>::Token deathToken_ = 0;
    Event<int>::Token death1Token_ = 0;
};

}  // namespace titan
