#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace titan {

// The tunable numbers of the ten robot enemy kinds, read from data/levels/robots.json: size,
// health, pay, pace, reach, volley rate and what their projectiles do. Their looks and gun points
// are the models' own.
class RobotEnemyTable {
public:
    static constexpr int kKindCount = 10;
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr std::string_view kFile = "levels/robots.json";

    struct Kind {
        float scale = 1.0f;  // of the model, its capsule and its gun points
        float enemyHealth = 300.0f;
        int destroyPoints = 150;
        float walkSpeed = 1.5f;  // m/s along its forward line
        float range = 30.0f;     // metres; the robot's maxRange is its square
        float fireRate = 1.5f;   // seconds between volleys
        float fireRateSound = 0.8f;
        float missileSpeed = 60.0f;  // m/s
        float missileDamage = 5.0f;  // per hit, paid twice on the robot form
        int missileLifetime = 3;     // seconds
    };

    std::array<Kind, kKindCount> kinds{};

    // Kind k (1 to 10).
    const Kind& For(int kind) const { return kinds[static_cast<size_t>(kind - 1)]; }

    struct Loaded;
    static Loaded Parse(std::string_view text, std::string_view label);
    static Loaded Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    static Loaded LoadGame();
};

struct RobotEnemyTable::Loaded {
    std::optional<RobotEnemyTable> table;
    std::string error;  // "<file>: <entry>: <what is wrong>" when table is empty
};

}  // namespace titan
