#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace titan {

class AdvertisingService;

// One advert request, shown or not.
struct AdRequest {
    std::string kind;  // "banner", "interstitial", "rewarded"
    int placement = 0;
    float time = 0.0f;  // Time::unscaledTime
    bool shown = false;
};

// Adverts by placement number, reachable from anywhere. Every request is recorded first; with
// adverts unavailable (settings, the driver) nothing is shown and nothing is rewarded. Without an
// installed back end the local one serves, so callers never check.
//
// State for the interface's panels: IsBannerShown(placement) -> a strip; IsInterstitialShowing() ->
// a full-screen panel whose close button calls CloseInterstitial(); IsRewardedVideoShowing() with
// RewardedSecondsLeft() -> the countdown panel (its close button calls CloseRewardedVideo()).
class Advertising {
public:
    static void ShowBanner(int placement);
    static void HideBanner(int placement);
    static void ShowInterstitial(int placement);
    static void ShowRewardedVideo(int placement);
    static bool IsRewardedVideoAvailable();
    static void CloseInterstitial();
    static void CloseRewardedVideo();

    static bool IsBannerShown(int placement);
    static bool IsInterstitialShowing();
    static bool IsRewardedVideoShowing();
    static float RewardedSecondsLeft();

    static void SetAvailable(bool available);
    static bool available();

    // Raised with the placement when a rewarded video was watched to the end.
    static Event<int>& rewardedVideoCompleted();

    static constexpr size_t kMaxRequests = 1000;
    static const std::vector<AdRequest>& Requests();  // the newest kMaxRequests
    static uint64_t RequestsMade();                   // ever
    static size_t FirstRequestSince(uint64_t made);   // index in Requests() of the first after that count
    static bool WasRequested(std::string_view kind, int placement);
    static void ClearRequests();

    static void Install(std::unique_ptr<AdvertisingService> service);
    static AdvertisingService& Service();
    static void Update();  // by ServicesSystem, once per frame
    static void Reset();   // local back end, available, nothing showing, no subscribers; keeps the record
};

}  // namespace titan
