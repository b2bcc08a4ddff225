/*
 * Turns the JSON text of the wave lists into a checked WaveTable, or into one error message that
 * starts with the file's label. Load reads the file and hands its text to Parse, which reads the
 * spawn points first, because the start waves of both level lists are checked against the number
 * of points of each kind. The readers report a fault by calling Fail on the LevelJson they hold,
 * and the lines after such a call rely on it not returning. Parse catches the exceptions and makes
 * them a failed result, so a half-filled table never leaves it.
 */
#include "play/WaveTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "play/LevelJson.h"

namespace titan {

using nlohmann::json;

namespace {

// The order matters: ReadCareer and WaveTable::Name both take entry 0 as the eight-kind spawner
// and entry 1 as the ten-kind one.
constexpr std::string_view kVariantNames[] = {"RampageModeSpawner", "RampageModeSpawner1"};

std::string Kind(int k) {
    return "kind " + std::to_string(k);
}

// x, z and yaw must be given; only y may be left out, and then the point stands at height 0.
WaveTable::Point ReadPoint(const json& value, const std::string& where) {
    LevelJson point(value, where);
    point.AllowOnly({"x", "y", "z", "yaw"});
    WaveTable::Point p;
    p.position.x = point.Number("x", -WaveTable::kMaxCoordinate, WaveTable::kMaxCoordinate);
    p.position.y = point.NumberOr("y", -WaveTable::kMaxCoordinate, WaveTable::kMaxCoordinate, 0.0f);
    p.position.z = point.Number("z", -WaveTable::kMaxCoordinate, WaveTable::kMaxCoordinate);
    p.yaw = point.Number("yaw", -360.0f, 360.0f);
    return p;
}

void ReadSpawnPoints(const LevelJson& top, WaveTable& table) {
    const json& kinds = top.Array("spawnPoints");
    if (kinds.size() != static_cast<size_t>(WaveTable::kKinds1))
        top.Fail("spawnPoints must hold one point list per robot kind, " +
                 std::to_string(WaveTable::kKinds1) + " lists, got " + std::to_string(kinds.size()));
    // Kinds count from 1 and lists from 0, so kind 10 is read from kinds[9]. Messages name the
    // kind from 1 but the point within its list from 0.
    for (int k = 1; k <= WaveTable::kKinds1; ++k) {
        const json& list = kinds[static_cast<size_t>(k - 1)];
        const std::string where = "spawnPoints: " + Kind(k);
        // Tested before the size, since a JSON object with two members would also pass the size
        // limits below.
        if (!list.is_array()) top.Fail(where + " must be a list of points, got " + LevelJson::Describe(list));
        // Fewer than two points would leave the non-repeating draw nothing to draw but the last
        // number: it would draw for ever.
        if (list.size() < static_cast<size_t>(WaveTable::kMinPoints) ||
            list.size() > static_cast<size_t>(WaveTable::kMaxPoints))
            top.Fail(where + " must hold " + std::to_string(WaveTable::kMinPoints) + " to " +
                     std::to_string(WaveTable::kMaxPoints) +
                     " points (a replacement is drawn at a point other than the last one), got " +
                     std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i)
            table.spawnPoints[static_cast<size_t>(k - 1)].push_back(
                ReadPoint(list[i], where + ": point " + std::to_string(i)));
    }
}

// The exact count is what lets Career(n) and Scorpian(n) index entry n - 1 without a bounds check
// for levels 1 to kLevelCount.
const json& LevelList(const LevelJson& top, std::string_view key) {
    const json& levels = top.Array(key);
    if (levels.size() != static_cast<size_t>(LevelData::kLevelCount))
        top.Fail(std::string(key) + " must hold " + std::to_string(LevelData::kLevelCount) +
                 " entries, got " + std::to_string(levels.size()));
    return levels;
}

// An entry's place in the list decides its level, and the stated number must agree: the entry at
// index 4 has to say 5. A missing, doubled or swapped entry is therefore reported instead of
// shifting the levels after it.
void CheckLevelNumber(const LevelJson& entry, int level) {
    const int stated = entry.Int("level", 1, LevelData::kLevelCount);
    if (stated != level)
        entry.Fail("level must be " + std::to_string(level) + " (entries go in order), got " +
                   std::to_string(stated));
}

// The start counts, one per kind; each kind stands on its own points, except that the ten-kind
// spawner puts kinds 9 and 10 on the points of kind 8.
std::vector<int> ReadStartWave(const LevelJson& entry, const WaveTable& table, int kinds) {
    const json& list = entry.Array("RobotNo");
    if (list.size() != static_cast<size_t>(kinds))
        entry.Fail("RobotNo must hold one start count per robot kind, " + std::to_string(kinds) +
                   " entries, got " + std::to_string(list.size()));
    std::vector<int> counts;
    int onKind8 = 0;
    for (int k = 1; k <= kinds; ++k) {
        const json& v = list[static_cast<size_t>(k - 1)];
        // Kinds 9 and 10 fall back to 8, so for k = 10 the limit is the size of spawnPoints[7],
        // not of spawnPoints[9].
        const int standsOn = k > WaveTable::kKinds ? WaveTable::kKinds : k;
        const int points = static_cast<int>(table.spawnPoints[static_cast<size_t>(standsOn - 1)].size());
        const std::string what = "RobotNo entry " + std::to_string(k - 1) + " (" + Kind(k) + ")";
        // The type test comes first because get would throw on a string. The range is tested on
        // the 64-bit value, before the cast to int, so 4294967297 is refused rather than wrapped
        // to 1.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > points)
            entry.Fail(what + " must be an integer from 0 to " + std::to_string(points) + " (the points of " +
                       Kind(standsOn) + "), got " + LevelJson::Describe(v));
        counts.push_back(static_cast<int>(v.get<int64_t>()));
        // Only counts above zero matter here: a list ending in 2, 0, 1 gives onKind8 = 2 and is
        // refused, while 0, 0, 3 gives 1 and passes.
        if (standsOn == WaveTable::kKinds && counts.back() > 0) ++onKind8;
    }
    if (onKind8 > 1)
        entry.Fail(
            "RobotNo: kinds 8, 9 and 10 all start on the points of kind 8; at most one of them may start");
    return counts;
}

WaveTable::CareerLevel ReadCareer(const json& value, int level, const WaveTable& table) {
    LevelJson entry(value, "career: level " + std::to_string(level));
    entry.AllowOnly({"level", "spawner", "maxEnemies", "RobotNo"});
    WaveTable::CareerLevel out;
    CheckLevelNumber(entry, level);
    out.level = level;
    const std::string spawner = entry.Name("spawner");
    if (spawner == kVariantNames[0])
        out.spawner = WaveTable::Variant::RampageModeSpawner;
    else if (spawner == kVariantNames[1])
        out.spawner = WaveTable::Variant::RampageModeSpawner1;
    else
        entry.Fail("spawner must be \"RampageModeSpawner\" or \"RampageModeSpawner1\", got " +
                   LevelJson::Describe(json(spawner)));
    out.maxEnemies = entry.Int("maxEnemies", 0, WaveTable::kMaxEnemies);
    // Has to follow the choice of spawner, which sets whether 8 or 10 counts are expected.
    out.RobotNo = ReadStartWave(entry, table, WaveTable::Kinds(out.spawner));
    return out;
}

WaveTable::ScorpianLevel ReadScorpian(const json& value, int level, const WaveTable& table) {
    LevelJson entry(value, "scorpian: level " + std::to_string(level));
    entry.AllowOnly({"level", "FreeModepoints", "RobotNo"});
    WaveTable::ScorpianLevel out;
    CheckLevelNumber(entry, level);
    out.level = level;
    out.FreeModepoints = entry.Int("FreeModepoints", 1, WaveTable::kMaxTarget);
    out.RobotNo = ReadStartWave(entry, table, WaveTable::kKinds);
    // Points are tested only when an enemy dies: a level that starts with nobody is never won.
    int total = 0;
    // The sum cannot overflow: each of the 8 counts is at most kMaxPoints, so it stays within 256.
    for (int n : out.RobotNo)
        total += n;
    if (total == 0)
        entry.Fail("RobotNo must start at least one robot: the points are tested only when one dies");
    return out;
}

}  // namespace

std::string_view WaveTable::Name(Variant v) {
    return kVariantNames[v == Variant::RampageModeSpawner ? 0 : 1];
}

WaveTable::Loaded WaveTable::Parse(std::string_view text, std::string_view label) {
    const std::string file(label);
    json doc;
    // Text that is not valid JSON is reported here, before any reader runs.
    if (auto error = LevelJson::ParseDocument(text, doc)) return Loaded::Fail(file + ": " + *error);
    try {
        LevelJson top(doc, "");
        top.AllowOnly({"spawnPoints", "career", "scorpian"});
        WaveTable table;
        table.file = file;
        ReadSpawnPoints(top, table);
        const json& career = LevelList(top, "career");
        // Runs after ReadSpawnPoints, whose lists ReadCareer uses as limits; index i holds level i
        // + 1.
        for (size_t i = 0; i < career.size(); ++i)
            table.career.push_back(ReadCareer(career[i], static_cast<int>(i + 1), table));
        const json& scorpian = LevelList(top, "scorpian");
        for (size_t i = 0; i < scorpian.size(); ++i)
            table.scorpian.push_back(ReadScorpian(scorpian[i], static_cast<int>(i + 1), table));
        return Loaded::Ok(std::move(table));
    } catch (const LevelJson::Error& e) {
        // The message already carries the section and level given to the LevelJson that failed, so
        // only the file is put in front.
        return Loaded::Fail(file + ": " + e.what());
    } catch (const json::exception& e) {
        return Loaded::Fail(file + ": " + LevelJson::CleanError(e.what()));
    }
}

// The size limit is passed to the read itself, and a read error is returned as it stands. The path
// becomes the label in Parse's messages.
WaveTable::Loaded WaveTable::Load(const std::filesystem::path& file) {
    DataFile::Result read = DataFile::Read(file, LevelData::kMaxFileBytes);
    if (!read) return Loaded::Fail(read.error);
    return Parse(read.text, file.string());
}

WaveTable::Loaded WaveTable::Load() {
    return Load(LevelData::AssetsDir() / kFile);
}

}  // namespace titan
