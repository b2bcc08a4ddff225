/*
 * Reads the droid groups of the Creeper levels from JSON and checks them against the game's limits
 * and kill goals. LoadGame picks the file, Load reads it with a size cap, and Parse does the
 * checking for both, so text from any source meets the same rules. The result carries either the
 * table or an error naming the level at fault.
 */
#include "play/CreeperDroids.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "play/KillGoals.h"
#include "play/LevelData.h"
#include "play/LevelJson.h"

namespace titan {
namespace {

using nlohmann::json;

CreeperDroids::Group ReadGroup(const LevelJson& g) {
    // Any other key is an error, so a misspelt field is reported instead of being ignored.
    g.AllowOnly({"family", "strength", "count"});
    CreeperDroids::Group group;
    const std::string family = g.Text("family", 16);
    // The family is stored as its index in kFamilies; -1 marks a name that matched none.
    group.family = -1;
    for (size_t i = 0; i < CreeperDroids::kFamilies.size(); ++i)
        if (CreeperDroids::kFamilies[i] == family) group.family = static_cast<int>(i);
    if (group.family < 0)
        g.Fail("family must be \"turret\", \"hover\" or \"wheeler\", got \"" + family + "\"");
    group.strength = g.Int("strength", 1, CreeperDroids::kMaxStrength);
    group.count = g.Int("count", 1, CreeperDroids::kMaxDroids);
    return group;
}

}  // namespace

// Sums the droids over all groups; a level with no groups gives 0.
int CreeperDroids::Level::Total() const {
    int n = 0;
    for (const Group& g : droids)
        n += g.count;
    return n;
}

CreeperDroids::Loaded CreeperDroids::Parse(std::string_view text, std::string_view label) {
    Loaded out;
    const std::string file(label);
    // The table is built inside the callback and moved to the result as its last step, so a
    // failure part way through leaves out.table untouched.
    out.error = LevelJson::ReadDocument(text, file, [&](const LevelJson& top) {
        top.AllowOnly({"levels"});
        const json& levels = top.Array("levels");
        // The exact count together with the number check below means that every level appears
        // once, at index level - 1.
        if (levels.size() != kLevelCount)
            top.Fail("levels must list the " + std::to_string(kLevelCount) +
                     " Creeper levels in order, got " + std::to_string(levels.size()));
        CreeperDroids table;
        table.file = file;
        for (size_t i = 0; i < levels.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            LevelJson entry(levels[i], "level " + std::to_string(number));
            entry.AllowOnly({"level", "droids"});
            const int read = entry.Int("level", 1, kLevelCount);
            // The second entry must say 2; a 3 there means a level was left out or the order is
            // wrong.
            if (read != number)
                entry.Fail("level must be " + std::to_string(number) + " here (levels run 1 to " +
                           std::to_string(kLevelCount) + " in order), got " + std::to_string(read));
            Level level;
            level.level = number;
            const json& groups = entry.Array("droids");
            for (size_t g = 0; g < groups.size(); ++g)
                level.droids.push_back(ReadGroup(LevelJson(
                    groups[g], "level " + std::to_string(number) + ": droids[" + std::to_string(g) + "]")));
            // Each group is already held to kMaxDroids, but several groups can exceed it together,
            // so the sum is checked too.
            const int total = level.Total();
            if (total > kMaxDroids)
                entry.Fail("droids: " + std::to_string(total) + " droids, more than the " +
                           std::to_string(kMaxDroids) + " a level may hold");
            // A level that cannot be won is a data fault, not a hard level.
            const int goal = KillGoals::CreeperGoal(number).value_or(0);
            // A level without a kill goal gets 0 here and passes with any total; a goal of 20
            // would reject 19 droids and accept 20.
            if (total < goal)
                entry.Fail("droids: " + std::to_string(total) + " droids cannot reach the kill goal of " +
                           std::to_string(goal));
            table.levels.push_back(std::move(level));
        }
        out.table = std::move(table);
    });
    return out;
}

CreeperDroids::Loaded CreeperDroids::Load(const std::filesystem::path& file) {
    // Parse is handed over as the reader, so its checks and error texts apply to files as well.
    return LevelJson::LoadFile<Loaded>(file, kMaxFileBytes, &CreeperDroids::Parse);
}

CreeperDroids::Loaded CreeperDroids::LoadGame() {
    return Load(LevelData::AssetsDir() / kFile);
}

}  // namespace titan
