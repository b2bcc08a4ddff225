/*
 * Runs the offer that trades a rewarded video for grenades. While enabled it listens for completed
 * videos and holds the game's time at zero; disabling it undoes both. The button only starts the
 * video, and the reward is paid when the completion event arrives.
 */
#include "combat/RewardedAdsHandler.h"

#include "combat/GrenadeHandlerScript.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/ui/Button.h"
#include "kits/shooter/CharacterHealth.h"

namespace titan {

TITAN_DEFINE_COMPONENT(RewardedAdsHandler)

void RewardedAdsHandler::Bind(ClassBinder<RewardedAdsHandler>& b) {
    b.Field("isGrenade", &RewardedAdsHandler::isGrenade)
        .Field("rewardGrenadeScreen", &RewardedAdsHandler::rewardGrenadeScreen)
        .Field("btnRewardAd", &RewardedAdsHandler::btnRewardAd)
        .Field("alertText", &RewardedAdsHandler::alertText)
        .Field("CH", &RewardedAdsHandler::CH)
        .Op("OnRewardedVideoClick", &RewardedAdsHandler::OnRewardedVideoClick)
        .Op("onRewardedVideoCompleted", &RewardedAdsHandler::onRewardedVideoCompleted);
}

void RewardedAdsHandler::OnEnable() {
    // Registered once per showing; the handler's own copy of `this` is checked through a Ref, so a
    // screen destroyed while subscribed does nothing.
    Ref<RewardedAdsHandler> self(this);
    // A token of 0 means not subscribed. Dropping a leftover one first keeps a single
    // subscription; two would pay 4 grenades for one video instead of 2.
    if (completedToken_) Advertising::rewardedVideoCompleted().Unsubscribe(completedToken_);
    completedToken_ = Advertising::rewardedVideoCompleted().Subscribe([self](int placement) {
        // The event reports the placement of the finished video, so one shown for another
        // placement earns nothing here.
        if (placement == kPlacement && self) self->onRewardedVideoCompleted();
    });
    // Availability is read once, on opening: without a video the button is dead and the alert text
    // shows instead.
    bool available = Advertising::IsRewardedVideoAvailable();
    if (btnRewardAd) btnRewardAd->interactable = available;
    if (alertText) alertText->SetActive(!available);
    Time::SetTimeScale(0.0f);
}

void RewardedAdsHandler::OnDisable() {
    if (completedToken_) Advertising::rewardedVideoCompleted().Unsubscribe(completedToken_);
    completedToken_ = 0;
    // Time returns to a scale of 1, not to whatever it was before the screen opened.
    Time::SetTimeScale(1.0f);
}

void RewardedAdsHandler::OnRewardedVideoClick() {
    Advertising::ShowRewardedVideo(kPlacement);
}

void RewardedAdsHandler::onRewardedVideoCompleted() {
    // The screen closes even when no grenades are granted, as with isGrenade off or no handler in
    // the scene.
    if (isGrenade && GrenadeHandlerScript::Instance)
        GrenadeHandlerScript::Instance->AddGrenades(kGrenadeReward);
    if (rewardGrenadeScreen) rewardGrenadeScreen->SetActive(false);
}

}  // namespace titan
