#pragma once

#include <functional>

namespace titan {

// A back end for adverts. Advertising records requests and the availability switch before any of
// these is called, so a back end only shows things.
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    virtual void ShowBanner(int placement) = 0;
    virtual void HideBanner(int placement) = 0;
    virtual bool IsBannerShown(int placement) const = 0;
    virtual void ShowInterstitial(int placement) = 0;
    virtual void CloseInterstitial() = 0;
    virtual bool IsInterstitialShowing() const = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo(int placement) = 0;
    virtual void CloseRewardedVideo() = 0;  // early: no reward
    virtual bool IsRewardedVideoShowing() const = 0;
    virtual float RewardedSecondsLeft() const = 0;
    virtual void Update() = 0;  // once per frame

    // Set by Advertising: the back end calls it when a rewarded video was watched to the end.
    std::function<void(int placement)> rewarded;
};

}  // namespace titan
