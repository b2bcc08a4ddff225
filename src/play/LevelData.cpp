/*
 * Turns the level files into checked structs and copies one level of them into the descriptor on a
 * level layout. A Load call finds and reads the file, and the matching Parse call runs the field
 * checks, whose exceptions become a failed Loaded with a message. Apply then resolves object names
 * through the caller's finder and writes the descriptor only once every name is found. The assets
 * folder override is the one piece of shared state, and it is read each time a default path is
 * built.
 */
#include "play/LevelData.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "play/CreeperRobotActive.h"
#include "play/KillGoals.h"
#include "play/LevelJson.h"
#include "play/LevelStats.h"
#include "play/LevelStatsscorpian.h"

namespace titan {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Built on first use, so it exists however early SetAssetsDir is called. An empty path means no
// override.
fs::path& AssetsDirOverride() {
    static fs::path folder;
    return folder;
}

// Takes a zero-based index: 0 gives "level 1".
std::string LevelName(size_t index) {
    return "level " + std::to_string(index + 1);
}

// Demanding exactly 100 entries here is what lets Level(n) index the list without a bounds check
// of its own.
const json& LevelList(const LevelJson& top) {
    const json& levels = top.Array("levels");
    if (levels.size() != static_cast<size_t>(LevelData::kLevelCount))
        top.Fail("levels must hold " + std::to_string(LevelData::kLevelCount) + " entries, got " +
                 std::to_string(levels.size()));
    return levels;
}

// The stated number is checked against the entry's place, so a dropped, doubled or swapped entry
// is caught: the entry at index 36 must say 37.
void CheckLevelNumber(const LevelJson& entry, int level) {
    int stated = entry.Int("level", 1, LevelData::kLevelCount);
    if (stated != level)
        entry.Fail("level must be " + std::to_string(level) + " (entries go in order), got " +
                   std::to_string(stated));
}

// For Career level 37 the goal is 14 kills, so an EnemyCount of 13 is refused and 14 is accepted.
// Without a goal only the range 1 to 200 applies.
int EnemyCountWithGoal(const LevelJson& entry, std::optional<int> goal) {
    int count = entry.Int("EnemyCount", 1, LevelData::kMaxEnemyCount);
    // A total below the goal would promise a win the level cannot give.
    if (goal && count < *goal)
        entry.Fail("EnemyCount must be at least the kill goal " + std::to_string(*goal) + ", got " +
                   std::to_string(count));
    return count;
}

// `level` comes from the entry's place in the list, not from the file, so messages name the right
// entry even when its own number is wrong.
LevelData::CareerLevel ReadCareerLevel(const json& value, int level) {
    LevelJson entry(value, LevelName(static_cast<size_t>(level - 1)));
    entry.AllowOnly({"level", "EnemyCount", "MissionStatement", "introPage", "textforpowerunlocktxt",
                     "powerUnlockPicture", "mainObjectives", "Objtoenable"});
    LevelData::CareerLevel out;
    CheckLevelNumber(entry, level);
    out.level = level;
    out.EnemyCount = EnemyCountWithGoal(entry, KillGoals::CareerGoal(level));
    // Mission and intro page are required up to level 10 and refused after it, so text that would
    // not be used cannot sit unnoticed in the file.
    if (level <= LevelData::kLastIntroLevel) {
        out.MissionStatement = entry.Text("MissionStatement", LevelData::kMaxStatementChars);
        LevelJson page = entry.Object("introPage");
        // The entry's own AllowOnly lists just its direct fields, so the nested page needs a check
        // of its own.
        page.AllowOnly({"title", "picture"});
        out.introPage =
            LevelData::IntroPage{page.Text("title", LevelData::kMaxTitleChars), page.Name("picture")};
    } else {
        entry.Forbid("MissionStatement", "only Career levels 1 to 10 type a mission");
        entry.Forbid("introPage", "only Career levels 1 to 10 open with an intro page");
    }
    // This limit is one lower than the intro's: level 10 still has a mission and a page but must
    // not name a power.
    if (level <= LevelData::kLastPowerUnlockLevel) {
        out.textforpowerunlocktxt = entry.Text("textforpowerunlocktxt", LevelData::kMaxPowerTextChars);
        out.powerUnlockPicture = entry.Name("powerUnlockPicture");
    } else {
        entry.Forbid("textforpowerunlocktxt", "only Career levels 1 to 9 unlock a power");
        entry.Forbid("powerUnlockPicture", "only Career levels 1 to 9 unlock a power");
    }
    out.mainObjectives = entry.Names("mainObjectives");
    out.Objtoenable = entry.Names("Objtoenable");
    return out;
}

// Unlike Career, the fields depend on which descriptor the level's template carries, so the rules
// change between levels 20 and 21.
LevelData::CreeperLevel ReadCreeperLevel(const json& value, int level) {
    LevelJson entry(value, LevelName(static_cast<size_t>(level - 1)));
    entry.AllowOnly(
        {"level", "EnemyCount", "instruction", "timeTotal", "mainObjectives", "Objtoenable", "reach"});
    LevelData::CreeperLevel out;
    CheckLevelNumber(entry, level);
    out.level = level;
    out.EnemyCount = EnemyCountWithGoal(entry, KillGoals::CreeperGoal(level));
    out.instruction = entry.Text("instruction", LevelData::kMaxStatementChars);
    out.timeTotal = entry.Number("timeTotal", LevelData::kMinCountdown, LevelData::kMaxCountdown);
    out.mainObjectives = entry.Names("mainObjectives");
    out.reach = entry.Names("reach");
    if (out.reach.size() > LevelData::kMaxReachMarkers)
        entry.Fail("reach must name at most " + std::to_string(LevelData::kMaxReachMarkers) +
                   " markers, got " + std::to_string(out.reach.size()));
    // rfind with position 0 tests only the start of the name: "ReachPoint2" passes,
    // "OldReachPoint" does not.
    for (const std::string& name : out.reach) {
        // Only that piece carries the "Reach" tag: any other name would be a marker nobody can reach.
        if (name.rfind(LevelData::kReachPrefix, 0) != 0)
            entry.Fail("reach names " + LevelJson::Describe(json(name)) + ", which does not start with " +
                       std::string(LevelData::kReachPrefix));
        // Apply joins both lists into one, so a name in both would put the same object in the
        // descriptor twice.
        for (const std::string& objective : out.mainObjectives)
            if (objective == name)
                entry.Fail("reach names " + LevelJson::Describe(json(name)) +
                           ", which mainObjectives names too");
    }
    // Reach markers do not count here: they come after mainObjectives, so with that list empty a
    // marker would take the first place.
    if (level == LevelData::kLevelWithFirstObjective && out.mainObjectives.empty())
        entry.Fail("mainObjectives must name at least one object: this level switches on the first");
    if (LevelData::CreeperDescriptorFor(level) == LevelData::CreeperDescriptor::CreeperRobotActive)
        entry.Forbid("Objtoenable", "levels 1 to 20 carry a CreeperRobotActive, which has none");
    else
        out.Objtoenable = entry.Names("Objtoenable");
    return out;
}

// `read` builds the struct and reports a fault by throwing. This is the one place where those
// exceptions are caught, so callers of the Parse functions get a Loaded either way.
template <class T, class Read>
LevelData::Loaded<T> Parse(std::string_view text, std::string_view label, Read read) {
    const std::string file(label);
    json doc;
    // Text that is not valid JSON ends here, before any field is looked at.
    if (auto error = LevelJson::ParseDocument(text, doc))
        return LevelData::Loaded<T>::Fail(file + ": " + *error);
    try {
        T data = read(LevelJson(doc, ""));
        // The label is kept with the data so that Apply, which runs later, can still name the file
        // in its messages.
        data.file = file;
        return LevelData::Loaded<T>::Ok(std::move(data));
    } catch (const LevelJson::Error& e) {
        return LevelData::Loaded<T>::Fail(file + ": " + e.what());
    } catch (const json::exception& e) {
        // The checks above should leave nothing for the library to object to; if one slips
        // through, it still becomes a message rather than a crash.
        return LevelData::Loaded<T>::Fail(file + ": " + LevelJson::CleanError(e.what()));
    }
}

// The size cap is 4 << 20, or 4194304 bytes. A read error is passed on as it stands, and the path
// becomes the label for faults in the content.
template <class T, class ParseFn>
LevelData::Loaded<T> LoadFrom(const fs::path& file, ParseFn parse) {
    DataFile::Result read = DataFile::Read(file, LevelData::kMaxFileBytes);
    if (!read) return LevelData::Loaded<T>::Fail(read.error);
    return parse(read.text, file.string());
}

// Finds every named object, or says which one the layout lacks.
std::optional<std::string> Resolve(const std::vector<std::string>& names, std::string_view field,
                                   const LevelData::Finder& find, std::vector<Ref<GameObject>>& out) {
    // Found objects gather in a local list, so `out` stays untouched if a later name is missing.
    std::vector<Ref<GameObject>> found;
    for (const std::string& name : names) {
        // An empty finder finds nothing: any name then fails, while an empty name list still
        // succeeds.
        GameObject* object = find ? find(name) : nullptr;
        if (!object)
            return std::string(field) + " names " + LevelJson::Describe(json(name)) +
                   ", which the level layout does not have";
        found.emplace_back(object);
    }
    out = std::move(found);
    return std::nullopt;
}

// Gives the same prefix as the parse messages, such as "levels/career.json: level 37: ".
std::string Where(const std::string& file, int level) {
    return file + ": " + LevelName(static_cast<size_t>(level - 1)) + ": ";
}

bool InRange(int level) {
    return level >= 1 && level <= LevelData::kLevelCount;
}

}  // namespace

// Level 20 is the last with a CreeperRobotActive and 21 the first with a LevelStats. The number is
// not range-checked here; Apply does that before asking.
LevelData::CreeperDescriptor LevelData::CreeperDescriptorFor(int level) {
    return level <= kLastCreeperRobotActive ? CreeperDescriptor::CreeperRobotActive
                                            : CreeperDescriptor::LevelStats;
}

// The first source that applies wins. The override and the environment variable are taken without
// checking that the folder exists, so a wrong one shows up as a read error on load.
fs::path LevelData::AssetsDir() {
    if (!AssetsDirOverride().empty()) return AssetsDirOverride();
    if (const char* source = std::getenv("TITAN_SOURCE_DIR"); source && *source)
        return fs::path(source) / "data";
    std::error_code ec;
    // On Linux this link points to the running executable. The error_code form does not throw, so
    // where the link cannot be read the search just moves on.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parents up from the executable: /opt/game/bin/run gives
        // /opt/game/share/titan-streets/data. It is used only if that folder exists, so a build
        // run from its source tree falls through.
        fs::path installed = exe.parent_path().parent_path() / "share" / "titan-streets" / "data";
        if (fs::is_directory(installed, ec)) return installed;
    }
#ifdef TITAN_ASSETS_DIR
    // A path fixed at build time; a build without it looks for "data" under the working directory.
    return fs::path(TITAN_ASSETS_DIR);
#else
    return fs::path("data");
#endif
}

// Affects only later loads, because data already loaded does not look at the folder again. Call it
// before the first Load that should use it.
void LevelData::SetAssetsDir(fs::path folder) {
    AssetsDirOverride() = std::move(folder);
}

// The two lists shared by every level are read before the levels, so a fault in them is the one
// reported if both have faults.
LevelData::Loaded<LevelData::Career> LevelData::ParseCareer(std::string_view text, std::string_view label) {
    return Parse<Career>(text, label, [](const LevelJson& top) {
        top.AllowOnly({"levels", "objtodisable", "LevelUnlockedData"});
        Career career;
        career.objtodisable = top.Names("objtodisable", LevelStats::kRobotPartCount);
        career.LevelUnlockedData = top.Names("LevelUnlockedData", LevelStats::kUnlockedDataCount);
        const json& levels = LevelList(top);
        // Reading in list order keeps levels[i] as level i + 1, which Level() depends on.
        for (size_t i = 0; i < levels.size(); ++i)
            career.levels.push_back(ReadCareerLevel(levels[i], static_cast<int>(i + 1)));
        return career;
    });
}

// There is no objtodisable in this mode: AllowOnly refuses it, and Apply leaves that descriptor
// field alone.
LevelData::Loaded<LevelData::Creeper> LevelData::ParseCreeper(std::string_view text, std::string_view label) {
    return Parse<Creeper>(text, label, [](const LevelJson& top) {
        top.AllowOnly({"levels", "LevelUnlockedData"});
        Creeper creeper;
        creeper.LevelUnlockedData = top.Names("LevelUnlockedData", LevelStats::kUnlockedDataCount);
        const json& levels = LevelList(top);
        for (size_t i = 0; i < levels.size(); ++i)
            creeper.levels.push_back(ReadCreeperLevel(levels[i], static_cast<int>(i + 1)));
        return creeper;
    });
}

// This mode has a single level, so the fields sit at the top of the file with no level list or
// numbers to check.
LevelData::Loaded<LevelData::Scorpian> LevelData::ParseScorpian(std::string_view text,
                                                                std::string_view label) {
    return Parse<Scorpian>(text, label, [](const LevelJson& top) {
        top.AllowOnly({"MissionStatement", "mainObjectives", "Objtoenable", "objtodisable"});
        Scorpian scorpian;
        scorpian.MissionStatement = top.Text("MissionStatement", kMaxStatementChars);
        scorpian.mainObjectives = top.Names("mainObjectives");
        scorpian.Objtoenable = top.Names("Objtoenable");
        scorpian.objtodisable = top.Names("objtodisable", LevelStatsscorpian::kRobotPartCount);
        return scorpian;
    });
}

// The parser is handed over as a function, so read faults and content faults reach the caller
// through the same Loaded.
LevelData::Loaded<LevelData::Career> LevelData::LoadCareer(const fs::path& file) {
    return LoadFrom<Career>(file, ParseCareer);
}
LevelData::Loaded<LevelData::Creeper> LevelData::LoadCreeper(const fs::path& file) {
    return LoadFrom<Creeper>(file, ParseCreeper);
}
LevelData::Loaded<LevelData::Scorpian> LevelData::LoadScorpian(const fs::path& file) {
    return LoadFrom<Scorpian>(file, ParseScorpian);
}
// The folder is worked out anew on each call, so a changed override or environment variable counts
// from the next load.
LevelData::Loaded<LevelData::Career> LevelData::LoadCareer() {
    return LoadCareer(AssetsDir() / kCareerFile);
}
LevelData::Loaded<LevelData::Creeper> LevelData::LoadCreeper() {
    return LoadCreeper(AssetsDir() / kCreeperFile);
}
LevelData::Loaded<LevelData::Scorpian> LevelData::LoadScorpian() {
    return LoadScorpian(AssetsDir() / kScorpianFile);
}

// Works in two steps: resolve all names into local lists, then write the descriptor. The intro
// page and power picture are not copied; they stay in the data.
std::string LevelData::Apply(const Career& data, int level, LevelStats& stats, const Finder& find) {
    // The size test also turns away a Career that was filled by hand or never parsed, which
    // Level() would index out of bounds.
    if (!InRange(level) || data.levels.size() != static_cast<size_t>(kLevelCount))
        return data.file + ": has no level " + std::to_string(level);
    const CareerLevel& entry = data.Level(level);
    std::vector<Ref<GameObject>> objectives, enable, disable, unlocked;
    // Each tuple holds pointers, so `out` fills one of the lists declared above. The loop stops at
    // the first missing object, with `stats` still unchanged.
    for (auto [names, field, out] : {std::tuple{&entry.mainObjectives, "mainObjectives", &objectives},
                                     std::tuple{&entry.Objtoenable, "Objtoenable", &enable},
                                     std::tuple{&data.objtodisable, "objtodisable", &disable},
                                     std::tuple{&data.LevelUnlockedData, "LevelUnlockedData", &unlocked}}) {
        if (auto error = Resolve(*names, field, find, *out)) return Where(data.file, level) + *error;
    }
    // Nothing from here on can report an error, so the descriptor gets all of its new values
    // together.
    stats.MissionStatement = entry.MissionStatement;
    stats.textforpowerunlocktxt = entry.textforpowerunlocktxt;
    stats.EnemyCount = entry.EnemyCount;
    stats.mainObjectives = std::move(objectives);
    stats.Objtoenable = std::move(enable);
    stats.objtodisable = std::move(disable);
    stats.LevelUnlockedData = std::move(unlocked);
    return {};
}

// For levels 21 to 100. The instruction and countdown stay in the data, and the descriptor's
// mission and power texts keep the values they had.
std::string LevelData::Apply(const Creeper& data, int level, LevelStats& stats, const Finder& find) {
    if (!InRange(level) || data.levels.size() != static_cast<size_t>(kLevelCount))
        return data.file + ": has no level " + std::to_string(level);
    if (CreeperDescriptorFor(level) != CreeperDescriptor::LevelStats)
        return Where(data.file, level) + "carries a CreeperRobotActive, not a LevelStats";
    const CreeperLevel& entry = data.Level(level);
    std::vector<Ref<GameObject>> objectives, reach, enable, unlocked;
    for (auto [names, field, out] :
         {std::tuple{&entry.mainObjectives, "mainObjectives", &objectives},
          std::tuple{&entry.reach, "reach", &reach}, std::tuple{&entry.Objtoenable, "Objtoenable", &enable},
          std::tuple{&data.LevelUnlockedData, "LevelUnlockedData", &unlocked}}) {
        if (auto error = Resolve(*names, field, find, *out)) return Where(data.file, level) + *error;
    }
    // Markers go last so the objectives keep their indexes: two objectives and one marker put the
    // marker at index 2.
    objectives.insert(objectives.end(), reach.begin(), reach.end());
    stats.EnemyCount = entry.EnemyCount;
    stats.mainObjectives = std::move(objectives);
    stats.Objtoenable = std::move(enable);
    stats.LevelUnlockedData = std::move(unlocked);
    return {};
}

// For levels 1 to 20, whose descriptor takes only the enemy count and the joined objectives;
// LevelUnlockedData is not used here.
std::string LevelData::Apply(const Creeper& data, int level, CreeperRobotActive& stats, const Finder& find) {
    if (!InRange(level) || data.levels.size() != static_cast<size_t>(kLevelCount))
        return data.file + ": has no level " + std::to_string(level);
    if (CreeperDescriptorFor(level) != CreeperDescriptor::CreeperRobotActive)
        return Where(data.file, level) + "carries a LevelStats, not a CreeperRobotActive";
    const CreeperLevel& entry = data.Level(level);
    std::vector<Ref<GameObject>> objectives, reach;
    if (auto error = Resolve(entry.mainObjectives, "mainObjectives", find, objectives))
        return Where(data.file, level) + *error;
    if (auto error = Resolve(entry.reach, "reach", find, reach)) return Where(data.file, level) + *error;
    objectives.insert(objectives.end(), reach.begin(), reach.end());
    stats.EnemyCount = entry.EnemyCount;
    stats.mainObjectives = std::move(objectives);
    return {};
}

// With no level to choose there is no range check, and messages name only the file.
std::string LevelData::Apply(const Scorpian& data, LevelStatsscorpian& stats, const Finder& find) {
    std::vector<Ref<GameObject>> objectives, enable, disable;
    for (auto [names, field, out] : {std::tuple{&data.mainObjectives, "mainObjectives", &objectives},
                                     std::tuple{&data.Objtoenable, "Objtoenable", &enable},
                                     std::tuple{&data.objtodisable, "objtodisable", &disable}}) {
        if (auto error = Resolve(*names, field, find, *out)) return data.file + ": " + *error;
    }
    stats.MissionStatement = data.MissionStatement;
    stats.mainObjectives = std::move(objectives);
    stats.Objtoenable = std::move(enable);
    stats.objtodisable = std::move(disable);
    return {};
}

}  // namespace titan
