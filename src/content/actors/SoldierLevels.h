#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

// The soldiers of each Career level, read from data/levels/soldiers.json: bands of levels with
// how many riflemen and gunners stand there, what they pay and how far they chase, and the spots
// around the level's city position where they are put.
class SoldierLevels {
public:
    static constexpr int kMaxLevel = 100;
    static constexpr int kMaxPerKind = 40;
    static constexpr int kMaxPoints = 100000;
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr std::string_view kFile = "levels/soldiers.json";

    struct Band {
        int firstLevel = 1;
        int lastLevel = 1;
        int rifleman = 0;
        int gunner = 0;
        int destroyPoints = 100;  // per rifleman
        int gunnerPoints = 150;
        float range2 = 40.0f;
        float Walk_Time = 3.0f;
        int patrolling = 0;  // the first this many walk a beat; the rest stand guard
    };

    std::vector<Band> bands;
    std::vector<Vector2> places;  // x, z offsets in metres from the city position

    // The band that holds the level, or null (no soldiers there).
    const Band* For(int level) const;

    struct Loaded;
    // `label` names the source in messages (the file name).
    static Loaded Parse(std::string_view text, std::string_view label);
    static Loaded Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    // The game's own table, read afresh for each level as the level tables are.
    static Loaded LoadGame();
};

struct SoldierLevels::Loaded {
    std::optional<SoldierLevels> table;
    std::string error;  // "<file>: <entry>: <what is wrong>" when table is empty
};

}  // namespace titan
