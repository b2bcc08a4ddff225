#include "engine/services/LocalAdvertising.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace titan {

void LocalAdvertising::ShowInterstitial(int /*placement*/) {
    // One full-screen advert at a time: a second request while one shows is dropped.
    if (!rewardedShowing_) interstitial_ = true;
}

void LocalAdvertising::ShowRewardedVideo(int placement) {
    if (!IsRewardedVideoReady()) return;
    rewardedShowing_ = true;
    rewardedPlacement_ = placement;
    rewardedEnd_ = Time::unscaledTime() + kRewardedSeconds;
}

float LocalAdvertising::RewardedSecondsLeft() const {
    return rewardedShowing_ ? std::max(0.0f, rewardedEnd_ - Time::unscaledTime()) : 0.0f;
}

void LocalAdvertising::Update() {
    // A new engine restarts unscaled time; a countdown from the old one must not last for ages.
    if (rewardedShowing_ && rewardedEnd_ - Time::unscaledTime() > kRewardedSeconds)
        rewardedEnd_ = Time::unscaledTime() + kRewardedSeconds;
    if (!rewardedShowing_ || Time::unscaledTime() + 1e-4f < rewardedEnd_) return;
    rewardedShowing_ = false;
    if (rewarded) rewarded(rewardedPlacement_);
}

}  // namespace titan
