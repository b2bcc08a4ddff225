#pragma once

#include <array>
#include <string_view>

namespace titan {

// The operations every actor calls on the two level controllers, reached through their class-wide
// `instance`. Named here so that actors, content and drive scripts spell them one way.
//
//   GameManager.killingGangstarCount()        once per kill or collected item, after the caller's own
//                                             kill bookkeeping
//   UIManager.AddToReward(int coins)          once per paid destruction
//   GameManager.ReducePlayerHealth(float)     per hostile hit on the player, with the damage
//   GameManager.reducecreeperplayerhealth()   once when the Creeper player form reaches zero
//   GameManager.levelCompleted()              the level is won (reach marker, static blast, kill goal)
//   UIManager.GameOverUI(int status, float)   the level ends after the delay; kStatusWon / kStatusLost
//   GameManager.TransformButtonHide()         hide the form-switch buttons and the joystick
struct LevelPlayOps {
    static constexpr std::string_view kGameManager = "GameManager";
    static constexpr std::string_view kUIManager = "UIManager";
    static constexpr std::string_view kInstance = "instance";

    static constexpr std::string_view kKillingGangstarCount = "killingGangstarCount";
    static constexpr std::string_view kAddToReward = "AddToReward";
    static constexpr std::string_view kReducePlayerHealth = "ReducePlayerHealth";
    static constexpr std::string_view kReducecreeperplayerhealth = "reducecreeperplayerhealth";
    static constexpr std::string_view kLevelCompleted = "levelCompleted";
    static constexpr std::string_view kGameOverUI = "GameOverUI";
    static constexpr std::string_view kTransformButtonHide = "TransformButtonHide";

    static constexpr int kStatusLost = 0;
    static constexpr int kStatusWon = 1;

    struct Operation {
        std::string_view owner;
        std::string_view name;
    };
    static constexpr std::array<Operation, 7> kAll = {{
        {kGameManager, kKillingGangstarCount},
        {kUIManager, kAddToReward},
        {kGameManager, kReducePlayerHealth},
        {kGameManager, kReducecreeperplayerhealth},
        {kGameManager, kLevelCompleted},
        {kUIManager, kGameOverUI},
        {kGameManager, kTransformButtonHide},
    }};
};

}  // namespace titan
