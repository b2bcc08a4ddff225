#pragma once

#include <set>

#include "engine/services/AdvertisingService.h"

namespace titan {

// Offline adverts drawn by the game itself: a banner strip per placement, a full-screen interstitial
// that stays until closed, and a rewarded video that counts down in unscaled time (so it finishes
// even while the game is paused at time scale 0) and then pays out.
class LocalAdvertising : public AdvertisingService {
public:
    static constexpr float kRewardedSeconds = 5.0f;

    void ShowBanner(int placement) override { banners_.insert(placement); }
    void HideBanner(int placement) override { banners_.erase(placement); }
    bool IsBannerShown(int placement) const override { return banners_.contains(placement); }
    void ShowInterstitial(int placement) override;
    void CloseInterstitial() override { interstitial_ = false; }
    bool IsInterstitialShowing() const override { return interstitial_; }
    bool IsRewardedVideoReady() const override { return !rewardedShowing_ && !interstitial_; }
    void ShowRewardedVideo(int placement) override;
    void CloseRewardedVideo() override { rewardedShowing_ = false; }
    bool IsRewardedVideoShowing() const override { return rewardedShowing_; }
    float RewardedSecondsLeft() const override;
    void Update() override;

private:
    std::set<int> banners_;
    bool interstitial_ = false;
    bool rewardedShowing_ = false;
    int rewardedPlacement_ = 0;
    float rewardedEnd_ = 0.0f;
};

}  // namespace titan
