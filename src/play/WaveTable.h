#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "play/LevelData.h"

namespace titan {

// The wave spawners' lists, read from data/levels/waves.json and checked as they load: the spawn
// points of each robot kind, and per level the spawner variant, start wave, Career maximum and
// Scorpian points target. A fault names the file, the section, the level and the field, e.g.
//     data/levels/waves.json: career: level 37: maxEnemies must be an integer from 0 to 200, got -2
class WaveTable {
public:
    static constexpr std::string_view kFile = "levels/waves.json";
    static constexpr int kKinds = 8;      // RampageModeSpawner
    static constexpr int kKinds1 = 10;    // RampageModeSpawner1
    static constexpr int kMinPoints = 2;  // the non-repeating draw needs two different numbers
    static constexpr int kMaxPoints = 32;
    static constexpr int kMaxEnemies = 200;
    static constexpr int kMaxTarget = 1000000;
    static constexpr float kMaxCoordinate = 1000.0f;

    enum class Variant { RampageModeSpawner, RampageModeSpawner1 };

    struct Point {
        Vector3 position{0.0f};
        float yaw = 0.0f;  // degrees, positive turns right; 0 faces +Z
    };
    struct CareerLevel {
        int level = 0;
        Variant spawner = Variant::RampageModeSpawner;
        int maxEnemies = 0;
        std::vector<int> RobotNo;  // one start count per kind: 8 or 10 by the variant
    };
    struct ScorpianLevel {
        int level = 0;
        int FreeModepoints = 0;
        std::vector<int> RobotNo;  // 8 kinds
    };

    std::string file;
    std::array<std::vector<Point>, kKinds1> spawnPoints;  // [k - 1]: the points of kind k
    std::vector<CareerLevel> career;                      // [n - 1]: level n
    std::vector<ScorpianLevel> scorpian;

    const CareerLevel& Career(int level) const { return career[static_cast<size_t>(level - 1)]; }
    const ScorpianLevel& Scorpian(int level) const { return scorpian[static_cast<size_t>(level - 1)]; }
    static int Kinds(Variant v) { return v == Variant::RampageModeSpawner ? kKinds : kKinds1; }
    static std::string_view Name(Variant v);

    using Loaded = LevelData::Loaded<WaveTable>;
    static Loaded Parse(std::string_view text, std::string_view label);
    static Loaded Load(const std::filesystem::path& file);
    static Loaded Load();  // the game's own table under LevelData::AssetsDir()
};

}  // namespace titan
