#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace titan {

// The numbers a designer tunes without a rebuild: prices, daily rewards, the robot's vitality,
// speeds and guns, the soldiers' speeds, read from data/tuning.json once per run and checked as they load.
// Screens show and charge from these same values, so a changed price or reward shows what is paid.
//
// Every field may be left out and keeps its built-in value (the values below). A file that is
// missing or damaged leaves all the built-in values in force: the log names the file, the field
// and the fault, e.g.
//     data/tuning.json: guns: rifle1: fireRate must be a number from 0.1 to 100, got 500
// and the player is told, so the menus still work and nothing is charged at a half-read price.
class Tuning {
public:
    static constexpr std::string_view kFile = "tuning.json";
    static constexpr size_t kMaxFileBytes = 64u << 10;
    static constexpr std::string_view kDamagedNotice =
        "The game's tuning file is damaged; playing with the standard prices and values.";

    static constexpr int kRobotCount = 3;  // robot 0 is free
    static constexpr int kRewardDays = 7;
    static constexpr int kGunCount = 5;  // weapon-screen indices; 0 is the fists, which have no gun
    static constexpr int kMaxPrice = 1'000'000;
    static constexpr int kMaxReward = 100'000;

    struct WeaponPrices {
        int riffle1 = 2000;
        int riffle2 = 1000;
        int bazooka = 3000;
        int getlin = 5000;
        bool operator==(const WeaponPrices&) const = default;
    };

    struct Vitality {
        float fullHealth = 2500.0f;  // the robot starts with it, and the bar is scaled to it
        float destroyedAt = 550.0f;  // destroyed at or below
        float frameworkHit = 2.0f;   // every hit the robot's character health registers
        float soldierBullet = 10.0f;
        bool operator==(const Vitality&) const = default;
    };

    struct Motion {
        float walkSpeed = 7.0f;
        float runSpeed = 14.0f;
        float turnSpeed = 540.0f;  // degrees a second
        bool operator==(const Motion&) const = default;
    };

    struct Soldiers {
        float walkSpeed = 3.5f;      // on patrol
        float chaseSpeedMin = 5.0f;  // a chasing soldier picks a new speed in this range every tick
        float chaseSpeedMax = 10.0f;
        bool operator==(const Soldiers&) const = default;
    };

    struct Gun {
        float damage = 0.0f;
        float fireRate = 0.0f;  // rounds a second
        int magazine = 0;
        float reloadSeconds = 0.0f;
        float projectileSpeed = 0.0f;
        bool operator==(const Gun&) const = default;
    };

    std::array<int, kRobotCount> robotPrices{0, 5000, 10000};
    WeaponPrices weaponPrices;
    std::array<int, kRewardDays> dailyCoins{200, 400, 600, 0, 800, 1000, 0};  // 0 on the weapon days
    Vitality vitality;
    Motion robot;
    Soldiers soldiers;
    struct Melee {
        float cooldown = 0.0f;       // seconds from one swing to the next
        float strikeSeconds = 0.0f;  // how long a swing's contact volume is out
        bool operator==(const Melee&) const = default;
    };

    std::array<Gun, kGunCount> guns{{
        {},                                // fists
        {22.0f, 6.0f, 24, 1.6f, 260.0f},   // rifle R-1
        {90.0f, 0.8f, 4, 2.5f, 70.0f},     // bazooka
        {9.0f, 18.0f, 120, 3.0f, 240.0f},  // gatling
        {30.0f, 5.0f, 20, 1.5f, 300.0f},   // rifle R-2
    }};

    Melee fists{0.45f, 0.3f};
    Melee blade{0.5f, 0.35f};

    static constexpr Tuning Defaults() { return {}; }
    // Days 4 and 7 grant a weapon, so the file gives no coins for them.
    static constexpr bool IsWeaponDay(int day) { return day == 3 || day == 6; }

    // The game's values: read from the data folder on first use, then kept for the run. A fault is
    // logged and shown to the player once, and the built-in values are used.
    static const Tuning& Get();
    // Puts values in force until the next class-wide reset (tests, tools).
    static void Use(const Tuning& values);
    // Forgets the values in force, so the next Get reads the file again.
    static void Forget();

    struct Loaded;
    // `label` names the text in messages, as a file path would.
    static Loaded Parse(std::string_view text, std::string_view label);
    static Loaded Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();

    bool operator==(const Tuning&) const = default;
};

struct Tuning::Loaded {
    Tuning values;      // the built-in values when the file failed
    std::string error;  // "<file>: <place>: <what is wrong>", empty when the file loaded
    explicit operator bool() const { return error.empty(); }
};

}  // namespace titan
