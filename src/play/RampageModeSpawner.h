#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace titan {

class Text;

// The eight-kind wave spawner of Career and Scorpian levels: the level's start wave on fixed
// points, then a replacement of the dead enemy's kind at a freshly drawn point of that kind, up
// to the Career maximum; in Scorpian mode it ends the level once the points reach the target.
class RampageModeSpawner : public Component {
    TITAN_COMPONENT(RampageModeSpawner, Component)

public:
    static void Bind(ClassBinder<RampageModeSpawner>& b);

    static constexpr int kKinds = 8;
    static constexpr float kWonDelay = 0.5f;

    static inline Ref<RampageModeSpawner> instance;
    static inline int lastRandomNumber = 0;  // shared by every draw of the class
    static void ResetClassWide();

    int levelwise = 0;
    std::vector<int> maxEnemies;      // per level
    std::vector<int> FreeModepoints;  // per level
    Ref<Text> pointsforwin;
    int enemiesSpawned = 0;
    std::vector<std::string> robots;  // template names; kind k is entry k - 1
    std::vector<int> RobotNo1, RobotNo2, RobotNo3, RobotNo4, RobotNo5, RobotNo6, RobotNo7, RobotNo8;
    std::vector<Ref<Transform>> spawnPoints1, spawnPoints2, spawnPoints3, spawnPoints4, spawnPoints5,
        spawnPoints6, spawnPoints7, spawnPoints8;
    std::vector<Ref<GameObject>> enemyList;
    Ref<Transform> enemyParent;  // spawned robots go under the enemies' root, so the intro holds them

    // The non-repeating draw: min <= r < max, never the number the class drew last.
    static int generateRandomNumber(int min, int max);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void Respawner(int id);

    std::vector<int>& RobotNo(int kind);
    std::vector<Ref<Transform>>& spawnPoints(int kind);

    // Builds `templateName` at the point's position and rotation under `parent`; logs and returns
    // null when the template or the point is missing.
    static GameObject* SpawnAt(Component& owner, const std::string& templateName, const Ref<Transform>& point,
                               const Ref<Transform>& parent);

private:
    int Level() const;
    void Spawn(int kind, int pointIndex);

    Event<int>::Token deathToken_ = 0;
    Event<int>::Token death1Token_ = 0;
};

}  // namespace titan
