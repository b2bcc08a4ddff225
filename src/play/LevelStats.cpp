/*
 * Switches a level layout's objects on or off from two fixed tables, one by won Career level and
 * one by robot. UnlockedEntries and RobotPartShown look up the tables and give an empty answer
 * outside them; Start and ShowRobotParts apply the answers. Start only ever switches objects on,
 * so entries of levels not yet won keep the state the layout gave them. ShowRobotParts takes its
 * list from the caller, so it works for other descriptors too.
 */
#include "play/LevelStats.h"

#include <array>
#include <string>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/ProgressStore.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LevelStats)

namespace {
// Each list holds zero-based positions in LevelUnlockedData. They do not simply rise with the
// level: level 9 shows entry 18 and level 10 entry 15.
constexpr size_t kLv1[] = {0};
constexpr size_t kLv2[] = {1, 2};
constexpr size_t kLv3[] = {4};
constexpr size_t kLv4[] = {5};
constexpr size_t kLv5[] = {6, 7, 8, 9, 10, 11};
constexpr size_t kLv6[] = {12};
constexpr size_t kLv7[] = {13};
constexpr size_t kLv8[] = {14};
constexpr size_t kLv9[] = {18};
constexpr size_t kLv10[] = {15};
// Row is level minus one, so level 3 reads kLv3 and shows entry 4. The size of this table also
// bounds the loop in Start and the check in UnlockedEntries, so a new level needs only a new row.
constexpr std::array<std::span<const size_t>, 10> kUnlockedByLevel = {kLv1, kLv2, kLv3, kLv4, kLv5,
                                                                      kLv6, kLv7, kLv8, kLv9, kLv10};

// Rows: robot index; columns: objtodisable entry.
constexpr bool kRobotParts[3][LevelStats::kRobotPartCount] = {
    {true, false, false, true, false, false},
    {false, true, true, false, true, false},
    {true, true, true, false, false, true},
};

// A reference that resolves to nothing is skipped, so a layout may leave entries empty.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void LevelStats::Bind(ClassBinder<LevelStats>& b) {
    using L = LevelStats;
    b.Field("EnemyIntroPanel", &L::EnemyIntroPanel)
        .Field("Player", &L::Player)
        .Field("Controls", &L::Controls)
        .Field("PowerUnlockPnl", &L::PowerUnlockPnl)
        .Field("Powerunlockingsp", &L::Powerunlockingsp)
        .Field("MissionStatement", &L::MissionStatement)
        .Field("textforpowerunlocktxt", &L::textforpowerunlocktxt)
        .Field("MissionStatementtxt", &L::MissionStatementtxt)
        .Field("textforpowerunlockpnl", &L::textforpowerunlockpnl)
        .Field("mainObjectives", &L::mainObjectives)
        .Field("cashReward", &L::cashReward)
        .Field("valueforunlockpanel", &L::valueforunlockpanel)
        .Field("EnemyCount", &L::EnemyCount)
        .Field("Objtoenable", &L::Objtoenable)
        .Field("objtodisable", &L::objtodisable)
        .Field("LevelUnlockedData", &L::LevelUnlockedData);
}

void LevelStats::Start() {
    for (const Ref<GameObject>& object : Objtoenable)
        SetActive(object, true);
    for (int level = 1; level <= static_cast<int>(kUnlockedByLevel.size()); ++level) {
        if (!ProgressStore::IsOwned(ProgressStore::CompletionKey(ProgressStore::kCareerMode, level)))
            continue;
        // A layout with fewer entries than the showcase simply shows fewer.
        for (size_t entry : UnlockedEntries(level))
            if (entry < LevelUnlockedData.size()) SetActive(LevelUnlockedData[entry], true);
    }
}

std::span<const size_t> LevelStats::UnlockedEntries(int careerLevel) {
    if (careerLevel < 1 || careerLevel > static_cast<int>(kUnlockedByLevel.size())) return {};
    return kUnlockedByLevel[static_cast<size_t>(careerLevel - 1)];
}

std::optional<bool> LevelStats::RobotPartShown(int robotIndex, size_t part) {
    // The limit of 2 matches the three rows of kRobotParts and must change with them. Robot 1,
    // part 2 gives true; robot 3 gives no answer.
    if (robotIndex < 0 || robotIndex > 2 || part >= kRobotPartCount) return std::nullopt;
    return kRobotParts[robotIndex][part];
}

void LevelStats::ShowRobotParts(const std::vector<Ref<GameObject>>& parts, int robotIndex) {
    // No answer means no change: a seventh part, or a robot outside the table, leaves the object
    // as it is.
    for (size_t i = 0; i < parts.size(); ++i)
        if (std::optional<bool> shown = RobotPartShown(robotIndex, i)) SetActive(parts[i], *shown);
}

}  // namespace titan
