#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

// The droid line-up of each Creeper level, read from data/levels/creeper_droids.json and checked
// as it loads: every level lists groups of one family and strength, and together they must be
// enough droids to reach the level's kill goal. A fault names the file, the level and the field:
//     data/levels/creeper_droids.json: level 12: droids: 4 droids cannot reach the kill goal of 6
class CreeperDroids {
public:
    static constexpr int kLevelCount = 100;
    static constexpr int kMaxStrength = 3;
    static constexpr int kMaxDroids = 40;  // per level: every droid of a level can be awake at once
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr std::string_view kFile = "levels/creeper_droids.json";
    static constexpr std::array<std::string_view, 3> kFamilies = {"turret", "hover", "wheeler"};

    struct Group {
        int family = 0;    // index into kFamilies
        int strength = 1;  // 1 to kMaxStrength
        int count = 1;
    };
    struct Level {
        int level = 0;
        std::vector<Group> droids;
        int Total() const;
    };

    std::string file;
    std::vector<Level> levels;  // levels[i] is level i + 1
    const Level& For(int level) const { return levels[static_cast<size_t>(level - 1)]; }

    struct Loaded;
    static Loaded Parse(std::string_view text, std::string_view label);
    static Loaded Load(const std::filesystem::path& file);
    static Loaded LoadGame();
};

struct CreeperDroids::Loaded {
    std::optional<CreeperDroids> table;
    std::string error;
};

}  // namespace titan
