/*
 * Reads the soldier table from JSON and answers which band of soldiers a level has. Load passes a
 * file's text to Parse, which reads the places, then the bands, checking the values on the way. A
 * wrong entry ends the reading with a message in Loaded::error, and the table is set only after
 * the last check, so a caller gets a full table or none.
 */
#include "content/actors/SoldierLevels.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "play/LevelData.h"
#include "play/LevelJson.h"

namespace titan {
namespace {

using nlohmann::json;

constexpr double kMaxPlaceMetres = 200.0;

// The shape is tested before the elements, and the range on doubles before they are narrowed to
// float. The final read does no check of its own, so it relies on Fail not returning. [200, -3.5]
// passes, [200.5, 0] does not.
Vector2 ReadPlace(const LevelJson& top, const json& p, size_t index) {
    const bool ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
                    std::isfinite(p[0].get<double>()) && std::isfinite(p[1].get<double>()) &&
                    std::abs(p[0].get<double>()) <= kMaxPlaceMetres &&
                    std::abs(p[1].get<double>()) <= kMaxPlaceMetres;
    if (!ok)
        top.Fail("places[" + std::to_string(index) + "] must be [x, z], two numbers within 200 m, got " +
                 LevelJson::Describe(p));
    return {p[0].get<float>(), p[1].get<float>()};
}

SoldierLevels::Band ReadBand(const LevelJson& b) {
    b.AllowOnly({"levels", "rifleman", "gunner", "destroyPoints", "gunnerPoints", "range2", "Walk_Time",
                 "patrolling"});
    SoldierLevels::Band band;
    const json& levels = b.Array("levels");
    const std::string pair = "levels must be [first, last], two whole numbers running upwards within 1 to " +
                             std::to_string(SoldierLevels::kMaxLevel);
    if (levels.size() != 2 || !levels[0].is_number_integer() || !levels[1].is_number_integer())
        b.Fail(pair + ", got " + LevelJson::Describe(levels));
    // Unsigned values past int64 read as negative here, which is refused as well.
    const int64_t first = levels[0].get<int64_t>();
    const int64_t last = levels[1].get<int64_t>();
    // [3, 3] is a single level and [5, 3] is refused. What passes lies within 1 to kMaxLevel, so
    // the casts to int below lose nothing.
    if (first < 1 || last > SoldierLevels::kMaxLevel || first > last)
        b.Fail(pair + ", got [" + LevelJson::Describe(levels[0]) + ", " + LevelJson::Describe(levels[1]) +
               "]");
    band.firstLevel = static_cast<int>(first);
    band.lastLevel = static_cast<int>(last);
    band.rifleman = b.IntOr("rifleman", 0, SoldierLevels::kMaxPerKind, 0);
    band.gunner = b.IntOr("gunner", 0, SoldierLevels::kMaxPerKind, 0);
    if (band.rifleman + band.gunner == 0) b.Fail("a band needs at least one soldier");
    band.destroyPoints = b.IntOr("destroyPoints", 0, SoldierLevels::kMaxPoints, band.destroyPoints);
    band.gunnerPoints = b.IntOr("gunnerPoints", 0, SoldierLevels::kMaxPoints, band.gunnerPoints);
    // Below the firing distance a soldier would give up before it could ever shoot.
    band.range2 = b.NumberOr("range2", 11.0f, 500.0f, band.range2);
    band.Walk_Time = b.NumberOr("Walk_Time", 0.1f, 60.0f, band.Walk_Time);
    // Read after both counts, which set its limit: 3 riflemen and 2 gunners allow 0 to 5.
    band.patrolling = b.IntOr("patrolling", 0, band.rifleman + band.gunner, 0);
    return band;
}

}  // namespace

// Both ends count as inside. Parse refuses overlaps, so at most one band of a parsed table
// matches. The pointer leads into bands and is valid only while that vector is neither changed nor
// destroyed.
const SoldierLevels::Band* SoldierLevels::For(int level) const {
    for (const Band& b : bands)
        if (level >= b.firstLevel && level <= b.lastLevel) return &b;
    return nullptr;
}

SoldierLevels::Loaded SoldierLevels::Parse(std::string_view text, std::string_view label) {
    Loaded out;
    const std::string file(label);
    out.error = LevelJson::ReadDocument(text, file, [&](const LevelJson& top) {
        top.AllowOnly({"places", "bands"});
        SoldierLevels table;
        const json& places = top.Array("places");
        if (places.empty()) top.Fail("places must hold at least one [x, z] offset");
        for (size_t i = 0; i < places.size(); ++i)
            table.places.push_back(ReadPlace(top, places[i], i));
        const json& bands = top.Array("bands");
        for (size_t i = 0; i < bands.size(); ++i) {
            LevelJson entry(bands[i], "bands[" + std::to_string(i) + "]");
            Band band = ReadBand(entry);
            for (size_t j = 0; j < table.bands.size(); ++j) {
                const Band& other = table.bands[j];
                // Inclusive ranges share a level when each starts no later than the other ends:
                // [1, 5] and [5, 9] clash on 5, while [1, 5] and [6, 9] do not. Gaps are allowed,
                // and For returns null in them.
                if (band.firstLevel <= other.lastLevel && other.firstLevel <= band.lastLevel)
                    entry.Fail("levels overlap bands[" + std::to_string(j) + "]");
            }
            table.bands.push_back(band);
        }
        out.table = std::move(table);
    });
    return out;
}

SoldierLevels::Loaded SoldierLevels::Load(const std::filesystem::path& file) {
    return LevelJson::LoadFile<Loaded>(file, kMaxFileBytes, &SoldierLevels::Parse);
}

std::filesystem::path SoldierLevels::DefaultFile() {
    return LevelData::AssetsDir() / kFile;
}

SoldierLevels::Loaded SoldierLevels::LoadGame() {
    return Load(DefaultFile());
}

}  // namespace titan
