/*
 * Reads the droid tuning numbers from JSON, checks them, and carries a built-in set for when that
 * fails. Load and LoadGame lead to Parse, which walks the kinds in a fixed order and hands each
 * entry to ReadKind. A broken rule ends in Fail, and the result then carries an error text in
 * place of a table. A table is thus handed out whole or not at all, and the caller decides whether
 * to turn to BuiltIn.
 */
#include "content/actors/DroidTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "play/LevelData.h"
#include "play/LevelJson.h"

namespace titan {
namespace {

using nlohmann::json;

// The loop indexes entries 0 to 2 without a further size check, so the length test has to come
// first and Fail must not return.
Color ReadColor(const LevelJson& k) {
    const json& list = k.Array("color");
    if (list.size() != 3) k.Fail("color must be [red, green, blue], got " + LevelJson::Describe(list));
    // Starts filled with 1, so alpha stays opaque: the loop writes red, green and blue and leaves
    // the fourth channel alone.
    Color c(1.0f);
    for (size_t i = 0; i < 3; ++i) {
        if (!list[i].is_number() || list[i].get<double>() < 0.0 || list[i].get<double>() > 1.0)
            k.Fail("color values must be numbers from 0 to 1, got " + LevelJson::Describe(list[i]));
        c[static_cast<int>(i)] = list[i].get<float>();
    }
    return c;
}

// Reads one entry, with the permitted range beside each key. A new field needs its key in the
// AllowOnly list as well as a read below.
DroidTable::Kind ReadKind(const LevelJson& k, int family) {
    k.AllowOnly({"family", "strength", "name", "scale", "health", "regenerateSpeed", "weapon", "damage",
                 "cooldown", "range", "sightRange", "hearingRange", "spotRadius", "activeRadius", "speed",
                 "turnSpeed", "color"});
    DroidTable::Kind kind;
    kind.name = k.Text("name", LevelJson::kMaxNameBytes);
    kind.scale = k.Number("scale", 0.5f, 3.0f);
    kind.health = k.Number("health", 1.0f, 100000.0f);
    // May be left out, and then counts as 0.
    kind.regenerateSpeed = k.NumberOr("regenerateSpeed", 0.0f, 1000.0f, 0.0f);
    const std::string weapon = k.Text("weapon", 16);
    if (weapon == "gatling")
        kind.weapon = DroidTable::Weapon::Gatling;
    else if (weapon == "launcher")
        kind.weapon = DroidTable::Weapon::Launcher;
    else
        k.Fail("weapon must be \"gatling\" or \"launcher\", got \"" + weapon + "\"");
    kind.damage = k.Number("damage", 0.0f, 1000.0f);
    // Shorter cooldowns than this flood the scene with rays and shots.
    kind.cooldown = k.Number("cooldown", 0.1f, 30.0f);
    kind.range = k.Number("range", 5.0f, 200.0f);
    kind.sightRange = k.Number("sightRange", 5.0f, 300.0f);
    kind.hearingRange = k.Number("hearingRange", 0.0f, 200.0f);
    kind.spotRadius = k.Number("spotRadius", 1.0f, 200.0f);
    kind.activeRadius = k.Number("activeRadius", 10.0f, 500.0f);
    if (kind.activeRadius <= kind.spotRadius)
        k.Fail("activeRadius must be larger than spotRadius (a droid switched off cannot spot the player)");
    // Turrets stand: a speed on one would be read by nothing.
    if (family == 0)
        k.Forbid("speed", "turrets do not move");
    else
        kind.speed = k.Number("speed", 0.5f, 20.0f);
    kind.turnSpeed = k.Number("turnSpeed", 0.1f, 20.0f);
    kind.color = ReadColor(k);
    return kind;
}

}  // namespace

int DroidTable::FamilyIndex(std::string_view family) {
    for (int i = 0; i < kFamilyCount; ++i)
        if (kFamilies[static_cast<size_t>(i)] == family) return i;
    return -1;
}

DroidTable::Loaded DroidTable::Parse(std::string_view text, std::string_view label) {
    Loaded out;
    const std::string file(label);
    out.error = LevelJson::ReadDocument(text, file, [&](const LevelJson& top) {
        top.AllowOnly({"kinds"});
        const json& kinds = top.Array("kinds");
        if (kinds.size() != kKindCount)
            top.Fail("kinds must list the " + std::to_string(kKindCount) +
                     " droid kinds (turret, hover, wheeler, strengths 1 to 3), got " +
                     std::to_string(kinds.size()));
        DroidTable table;
        for (size_t i = 0; i < kinds.size(); ++i) {
            LevelJson entry(kinds[i], "kinds[" + std::to_string(i) + "]");
            // Position fixes the kind: entry 5 gives family 5 / 3 = 1 and strength 5 % 3 + 1 = 3,
            // the slot IndexOf(1, 3) returns. The family and strength written in the entry are
            // checked against this, so a reordered file is refused instead of giving a droid
            // another kind's numbers.
            const int family = static_cast<int>(i) / kStrengthCount;
            const int strength = static_cast<int>(i) % kStrengthCount + 1;
            const std::string named = entry.Text("family", 16);
            const int strengthRead = entry.Int("strength", 1, kStrengthCount);
            if (named != kFamilies[static_cast<size_t>(family)] || strengthRead != strength)
                entry.Fail("must be family \"" + std::string(kFamilies[static_cast<size_t>(family)]) +
                           "\" strength " + std::to_string(strength) + " here, got \"" + named +
                           "\" strength " + std::to_string(strengthRead));
            table.kinds[i] = ReadKind(entry, family);
        }
        // Set last, once the ninth entry has passed; a failure before this leaves the optional
        // empty.
        out.table = table;
    });
    return out;
}

DroidTable::Loaded DroidTable::Load(const std::filesystem::path& file) {
    return LevelJson::LoadFile<Loaded>(file, kMaxFileBytes, &DroidTable::Parse);
}

std::filesystem::path DroidTable::DefaultFile() {
    return LevelData::AssetsDir() / kFile;
}

DroidTable::Loaded DroidTable::LoadGame() {
    return Load(DefaultFile());
}

// Fills the nine kinds by formula: strengths 1, 2 and 3 give scales 0.9, 1.1 and 1.3 and health
// 100, 400 and 900, with the launcher kept for strength 3. Fields not set here keep the defaults
// of Kind, whose activeRadius of 80 exceeds its spotRadius of 25, as ReadKind demands of a file.
DroidTable DroidTable::BuiltIn() {
    DroidTable t;
    for (int f = 0; f < kFamilyCount; ++f)
        for (int s = 1; s <= kStrengthCount; ++s) {
            Kind& k = t.kinds[static_cast<size_t>(IndexOf(f, s))];
            k.name = std::string(kFamilies[static_cast<size_t>(f)]) + std::to_string(s);
            k.scale = 0.9f + 0.2f * static_cast<float>(s - 1);
            k.health = 100.0f * static_cast<float>(s * s);
            k.weapon = s == 3 ? Weapon::Launcher : Weapon::Gatling;
            k.speed = f == 0 ? 0.0f : 3.0f;
        }
    return t;
}

}  // namespace titan
