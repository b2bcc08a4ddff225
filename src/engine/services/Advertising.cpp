/*
 * Records each advert request, passes it to the installed back end if adverts are switched on, and
 * notes whether anything appeared. One AdState, reached through State(), holds the back end, the
 * switch, the completion event and the request list. Service() is the way to the back end and
 * creates a local one on first need. Rewards travel the other way: the back end calls the function
 * that Install gave it, which raises the completion event.
 */
#include "engine/services/Advertising.h"

#include "engine/core/ClassEvents.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Log.h"
#include "engine/core/RecordList.h"
#include "engine/core/Time.h"
#include "engine/services/LocalAdvertising.h"

namespace titan {
namespace {
struct AdState {
    std::unique_ptr<AdvertisingService> service;
    bool available = true;
    Event<int> completed;
    RecordList<AdRequest> requests{Advertising::kMaxRequests};
};
// Built on first use, so the static initialisers below can reach it while the program is still
// starting.
AdState& State() {
    static AdState state;
    return state;
}

// The comma expression runs the registration at startup and yields true; the constant itself is
// never read.
[[maybe_unused]] const bool kRegistered = (ClassWideReset::Register([] { Advertising::Reset(); }), true);
[[maybe_unused]] const bool kEventNamed =
    (ClassEvents::Register("Advertising", "rewardedVideoCompleted", State().completed), true);

// Enters the request as not shown. The caller sets shown through the returned reference once the
// back end has answered, so a request turned away stays false.
AdRequest& Record(const char* kind, int placement) {
    return State().requests.Add({kind, placement, Time::unscaledTime(), false});
}
}  // namespace

AdvertisingService& Advertising::Service() {
    AdState& s = State();
    if (!s.service) Install(std::make_unique<LocalAdvertising>());
    return *s.service;
}

void Advertising::Install(std::unique_ptr<AdvertisingService> service) {
    AdState& s = State();
    s.service = service ? std::move(service) : std::make_unique<LocalAdvertising>();
    // The callback is a member of the back end, so it has to be set again on each new one.
    s.service->rewarded = [](int placement) {
        Log::Info("Ads: rewarded video " + std::to_string(placement) + " watched to the end");
        State().completed.Raise(placement);
    };
}

void Advertising::ShowBanner(int placement) {
    AdRequest& r = Record("banner", placement);
    if (!State().available) return;
    Service().ShowBanner(placement);
    r.shown = Service().IsBannerShown(placement);
}

void Advertising::HideBanner(int placement) {
    Service().HideBanner(placement);
}

void Advertising::ShowInterstitial(int placement) {
    AdRequest& r = Record("interstitial", placement);
    if (!State().available) return;
    const bool before = Service().IsInterstitialShowing();
    Service().ShowInterstitial(placement);
    // An interstitial that was already up does not count for this request, so a second call while
    // one is showing records false.
    r.shown = !before && Service().IsInterstitialShowing();
}

void Advertising::ShowRewardedVideo(int placement) {
    AdRequest& r = Record("rewarded", placement);
    if (!IsRewardedVideoAvailable()) return;
    Service().ShowRewardedVideo(placement);
    r.shown = Service().IsRewardedVideoShowing();
}

bool Advertising::IsRewardedVideoAvailable() {
    return State().available && Service().IsRewardedVideoReady();
}
void Advertising::CloseInterstitial() {
    Service().CloseInterstitial();
}
void Advertising::CloseRewardedVideo() {
    Service().CloseRewardedVideo();
}
bool Advertising::IsBannerShown(int placement) {
    return Service().IsBannerShown(placement);
}
bool Advertising::IsInterstitialShowing() {
    return Service().IsInterstitialShowing();
}
bool Advertising::IsRewardedVideoShowing() {
    return Service().IsRewardedVideoShowing();
}
float Advertising::RewardedSecondsLeft() {
    return Service().RewardedSecondsLeft();
}

void Advertising::SetAvailable(bool available) {
    State().available = available;
    if (available) return;
    // Switching adverts off takes down what is showing; a video cut short pays nothing.
    AdvertisingService& s = Service();
    s.CloseInterstitial();
    s.CloseRewardedVideo();
}

bool Advertising::available() {
    return State().available;
}

Event<int>& Advertising::rewardedVideoCompleted() {
    return State().completed;
}

const std::vector<AdRequest>& Advertising::Requests() {
    return State().requests.entries();
}

uint64_t Advertising::RequestsMade() {
    return State().requests.written();
}

// Take RequestsMade() before an action and pass it here afterwards to find what the action
// requested.
size_t Advertising::FirstRequestSince(uint64_t made) {
    return State().requests.FirstSince(made);
}

bool Advertising::WasRequested(std::string_view kind, int placement) {
    for (const AdRequest& r : State().requests.entries())
        if (r.kind == kind && r.placement == placement) return true;
    return false;
}

void Advertising::ClearRequests() {
    State().requests.Clear();
}

void Advertising::Update() {
    Service().Update();
}

void Advertising::Reset() {
    AdState& s = State();
    s.available = true;
    s.completed.Clear();
    // A null argument makes Install put in a fresh local back end at once.
    Install(nullptr);
}

}  // namespace titan
