#pragma once

#include <string_view>

namespace titan {

// The scenes of the game, by the names the loader knows them by.
struct SceneNames {
    static constexpr std::string_view kBoot = "Boot";
    static constexpr std::string_view kProfile = "ProfileEditScene";
    static constexpr std::string_view kMenu = "Menu";
    static constexpr std::string_view kGunSelection = "Gun Selection";
    static constexpr std::string_view kModeSelection = "ModeSelection";
    static constexpr std::string_view kLevelSelection = "LevelSelection";
    static constexpr std::string_view kGamePlay = "GamePlay_City";
};

}  // namespace titan
