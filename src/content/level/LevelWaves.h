#pragma once

#include <string>

namespace titan {

class GameManager;
class GameObject;
class Scene;
class WaveTable;

// Puts the wave spawners on the level's spawner objects: the variant the wave table names for a
// Career level, the eight-kind spawner in Scorpian mode, each with the table's lists, its spawn
// points as scene points and the robot templates "RobotEnemy1" to "RobotEnemy10".
class LevelWaves {
public:
    static std::string RobotTemplate(int kind);  // "RobotEnemy" + kind

    // The points of every kind under one object "SpawnPoints" (kind k is child k - 1).
    static GameObject* SpawnPoints(Scene& scene, const WaveTable& table);
    static void Career(Scene& scene, GameManager& gm, const WaveTable& table, int level);
    static void Scorpian(Scene& scene, GameManager& gm, const WaveTable& table);
};

}  // namespace titan
