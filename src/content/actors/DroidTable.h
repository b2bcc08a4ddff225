#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/VectorTypes.h"

namespace titan {

// The tunable numbers of the droid kinds, read from data/levels/droids.json: three families
// (turret, hover drone, wheeled droid) in three strengths each. Their looks are the models' own;
// size and colour come from here.
class DroidTable {
public:
    static constexpr int kFamilyCount = 3;
    static constexpr int kStrengthCount = 3;
    static constexpr int kKindCount = kFamilyCount * kStrengthCount;
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr std::string_view kFile = "levels/droids.json";
    static constexpr std::array<std::string_view, kFamilyCount> kFamilies = {"turret", "hover", "wheeler"};

    enum class Weapon { Gatling, Launcher };

    struct Kind {
        std::string name;
        float scale = 1.0f;  // of the model and its colliders
        float health = 100.0f;
        float regenerateSpeed = 0.0f;
        Weapon weapon = Weapon::Gatling;
        float damage = 4.0f;  // per gatling barrel shot, or per launcher blast
        float cooldown = 1.0f;
        float range = 40.0f;         // the weapon's reach, metres
        float sightRange = 60.0f;    // the eye's far limit
        float hearingRange = 20.0f;  // heard through walls within this
        float spotRadius = 25.0f;    // the brain's trigger: the player inside is spotted
        float activeRadius = 80.0f;  // switched off beyond this
        float speed = 0.0f;          // m/s; turrets stand
        float turnSpeed = 2.0f;
        Color color{0.6f, 0.6f, 0.6f, 1.0f};
    };

    std::array<Kind, kKindCount> kinds{};

    // Family index 0 to 2 (kFamilies order), strength 1 to 3.
    static int IndexOf(int family, int strength) { return family * kStrengthCount + strength - 1; }
    const Kind& For(int family, int strength) const {
        return kinds[static_cast<size_t>(IndexOf(family, strength))];
    }
    // -1 for a name not in kFamilies.
    static int FamilyIndex(std::string_view family);

    // The numbers the game carries when the file does not load.
    static DroidTable BuiltIn();

    struct Loaded;
    static Loaded Parse(std::string_view text, std::string_view label);
    static Loaded Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    static Loaded LoadGame();
};

struct DroidTable::Loaded {
    std::optional<DroidTable> table;
    std::string error;  // "<file>: <entry>: <what is wrong>" when table is empty
};

}  // namespace titan
