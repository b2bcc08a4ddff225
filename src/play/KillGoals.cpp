#include "play/KillGoals.h"

#include <array>

namespace titan {

namespace {
struct Band {
    int lastLevel;  // the band covers the levels after the previous band's last, up to this one
    int kills;
};

constexpr std::array<Band, 11> kCareerBands = {{
    {10, 3},
    {13, 4},
    {15, 5},
    {17, 6},
    {20, 7},
    {23, 10},
    {26, 11},
    {31, 12},
    {35, 13},
    {40, 14},
    {100, 15},
}};

// Creeper levels 1 to 20 were tuned one by one, so the early bands are single levels.
constexpr std::array<Band, 23> kCreeperBands = {{
    {2, 3},  {3, 4},   {6, 3},   {7, 5},   {8, 4},   {9, 3},   {10, 4},   {11, 5},
    {12, 6}, {13, 7},  {15, 5},  {16, 8},  {17, 7},  {18, 3},  {19, 6},   {21, 8},
    {25, 9}, {30, 10}, {35, 11}, {40, 12}, {45, 13}, {50, 14}, {100, 15},
}};

template <size_t N>
std::optional<int> Lookup(const std::array<Band, N>& bands, int level) {
    if (level < KillGoals::kFirstLevel || level > KillGoals::kLastLevel) return std::nullopt;
    for (const Band& band : bands)
        if (level <= band.lastLevel) return band.kills;
    return std::nullopt;
}
}  // namespace

std::optional<int> KillGoals::CareerGoal(int level) {
    return Lookup(kCareerBands, level);
}

std::optional<int> KillGoals::CreeperGoal(int level) {
    return Lookup(kCreeperBands, level);
}

std::optional<int> KillGoals::Goal(int mode, int level) {
    switch (mode) {
        case kCareerMode:
            return CareerGoal(level);
        case kCreeperMode:
            return CreeperGoal(level);
        default:
            return std::nullopt;
    }
}

bool KillGoals::IsReached(int mode, int level, int kills) {
    std::optional<int> goal = Goal(mode, level);
    return goal && kills >= *goal;
}

}  // namespace titan
