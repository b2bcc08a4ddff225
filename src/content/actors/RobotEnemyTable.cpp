/*
 * Turns the JSON text of the robots file into a table of ten kinds, or into an error message.
 * Loading the game's file goes through the default path to the generic level file loader, which
 * hands the text to Parse. Parse checks the list's length and order and reads each entry with its
 * limits; the table is passed out only after the last entry has been read.
 */
#include "content/actors/RobotEnemyTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "play/LevelData.h"
#include "play/LevelJson.h"

namespace titan {
namespace {

using nlohmann::json;

// The two numbers after each key are the lowest and highest values accepted. Only name and
// missileLifetime may be left out; a name is checked for length and then dropped, because the
// model has its own.
RobotEnemyTable::Kind ReadKind(const LevelJson& k) {
    k.AllowOnly({"kind", "name", "scale", "enemyHealth", "destroyPoints", "walkSpeed", "range", "fireRate",
                 "fireRateSound", "missileSpeed", "missileDamage", "missileLifetime"});
    RobotEnemyTable::Kind kind;
    if (k.Has("name")) (void)k.Text("name", LevelJson::kMaxNameBytes);
    kind.scale = k.Number("scale", 0.5f, 4.0f);
    kind.enemyHealth = k.Number("enemyHealth", 1.0f, 1.0e6f);
    kind.destroyPoints = k.Int("destroyPoints", 0, 100000);
    kind.walkSpeed = k.Number("walkSpeed", 0.0f, 10.0f);
    kind.range = k.Number("range", 5.0f, 200.0f);
    // Volleys spawn a projectile per gun point: faster than this floods the scene.
    kind.fireRate = k.Number("fireRate", 0.1f, 30.0f);
    kind.fireRateSound = k.Number("fireRateSound", 0.05f, 30.0f);
    kind.missileSpeed = k.Number("missileSpeed", 5.0f, 500.0f);
    kind.missileDamage = k.Number("missileDamage", 0.0f, 1000.0f);
    // A missing lifetime keeps the default of 3 from Kind.
    kind.missileLifetime = k.IntOr("missileLifetime", 1, 30, kind.missileLifetime);
    return kind;
}

}  // namespace

RobotEnemyTable::Loaded RobotEnemyTable::Parse(std::string_view text, std::string_view label) {
    Loaded out;
    const std::string file(label);
    out.error = LevelJson::ReadDocument(text, file, [&](const LevelJson& top) {
        top.AllowOnly({"kinds"});
        const json& kinds = top.Array("kinds");
        if (kinds.size() != kKindCount)
            top.Fail("kinds must list the " + std::to_string(kKindCount) + " robot kinds in order, got " +
                     std::to_string(kinds.size()));
        RobotEnemyTable table;
        for (size_t i = 0; i < kinds.size(); ++i) {
            LevelJson entry(kinds[i], "kinds[" + std::to_string(i) + "]");
            const int number = entry.Int("kind", 1, kKindCount);
            // For looks kinds up by position, so entry 0 has to be kind 1. A swapped or repeated
            // entry is reported here instead of giving one robot another's numbers.
            if (number != static_cast<int>(i) + 1)
                entry.Fail("kind must be " + std::to_string(i + 1) + " here (kinds run 1 to " +
                           std::to_string(kKindCount) + " in order), got " + std::to_string(number));
            table.kinds[i] = ReadKind(entry);
        }
        // The last step, so a half-read table is not handed to the caller.
        out.table = table;
    });
    return out;
}

RobotEnemyTable::Loaded RobotEnemyTable::Load(const std::filesystem::path& file) {
    return LevelJson::LoadFile<Loaded>(file, kMaxFileBytes, &RobotEnemyTable::Parse);
}

std::filesystem::path RobotEnemyTable::DefaultFile() {
    return LevelData::AssetsDir() / kFile;
}

RobotEnemyTable::Loaded RobotEnemyTable::LoadGame() {
    return Load(DefaultFile());
}

}  // namespace titan
