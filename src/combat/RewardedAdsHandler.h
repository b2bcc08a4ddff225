#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace titan {

class Button;
class CharacterHealth;

// The in-level offer screen: grenades for watching a rewarded video. The game stands still while
// it is shown.
class RewardedAdsHandler : public Component {
    TITAN_COMPONENT(RewardedAdsHandler, Component)

public:
    static void Bind(ClassBinder<RewardedAdsHandler>& b);

    static constexpr int kPlacement = 6;
    static constexpr int kGrenadeReward = 2;

    bool isGrenade = true;
    Ref<GameObject> rewardGrenadeScreen;
    Ref<Button> btnRewardAd;
    Ref<GameObject> alertText;
    Ref<CharacterHealth> CH;  // kept for the screen's content; no rule reads it

    void OnEnable() override;
    void OnDisable() override;

    void OnRewardedVideoClick();
    void onRewardedVideoCompleted();

private:
    uint64_t completedToken_ = 0;
};

}  // namespace titan
