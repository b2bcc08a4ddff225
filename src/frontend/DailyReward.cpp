/*
 * Offers a reward once a waiting period has passed since the last claim, and pays it out as coins
 * or a weapon. Start picks between a first offer, the countdown and a due reward; Update runs the
 * countdown and calls Offer when it ends. The Claim button's interactable flag doubles as the
 * pending state: an offer sets it, which halts Update, and claimreward clears it after the store
 * has saved the claim. idimage carries the offered day from the offer to the claim.
 */
#include "frontend/DailyReward.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/DailyRewardClock.h"
#include "frontend/DataHolderScript.h"
#include "frontend/ProgressStore.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DailyReward)

static_assert(DailyReward::kDays == ProgressStore::kRewardDays);

void DailyReward::Bind(ClassBinder<DailyReward>& b) {
    // lastbtnopen is a tick count in memory but is bound as text, with parsing on the way in.
    b.Field("mstowait", &DailyReward::mstowait)
        .Property("lastbtnopen", &DailyReward::LastClaimText, &DailyReward::SetLastClaimText)
        .Field("checkforfirstime", &DailyReward::checkforfirstime)
        .Field("numberingbtn", &DailyReward::numberingbtn)
        .Field("idimage", &DailyReward::idimage)
        .Field("Rewardpnl", &DailyReward::Rewardpnl)
        .Field("Canvas_", &DailyReward::Canvas_)
        .Field("Claimtbn", &DailyReward::Claimtbn)
        .Field("timer", &DailyReward::timer)
        .Field("Score", &DailyReward::Score)
        .Field("totalreward", &DailyReward::totalreward)
        .Field("Rewardpics", &DailyReward::Rewardpics)
        .Field("Highlightsprites", &DailyReward::Highlightsprites)
        .Op("claimreward", &DailyReward::claimreward)
        .Op("checkbtnready", &DailyReward::checkbtnready)
        .Op("GunInventorySaved", &DailyReward::GunInventorySaved)
        .Op("WeaponAdder", &DailyReward::WeaponAdder);
}

// Days count from 0, so 3 and 6 are the fourth and seventh. An empty key marks a day without a
// weapon, and CoinsOfDay and claimreward both rely on that.
std::string_view DailyReward::WeaponKeyOfDay(int day) {
    if (day == 3) return ProgressStore::kRiffle2;
    if (day == 6) return ProgressStore::kGetlin;
    return {};
}

int DailyReward::CoinsOfDay(int day) {
    // A weapon day pays no coins whatever the tuning table holds: day 3 has a key, so the result
    // is 0 before the table is read.
    if (day < 0 || day >= kDays || !WeaponKeyOfDay(day).empty()) return 0;
    return Tuning::Get().dailyCoins[day];
}

void DailyReward::SetLastClaimText(const std::string& text) {
    uint64_t ticks = 0;
    // Text that does not parse leaves the previous claim time in place.
    if (DailyRewardClock::ParseTicks(text, ticks)) lastbtnopen = ticks;
}

void DailyReward::Start() {
    checkforfirstime = ProgressStore::IsSet(ProgressStore::kRewardFirstTime) ? 1 : 0;
    if (checkforfirstime == 0) {
        OfferFirstDay();
        return;
    }
    // Fills lastbtnopen, which checkbtnready needs for its calculation, so this read has to come
    // first.
    if (!ProgressStore::LastRewardClaim(lastbtnopen)) {
        // Only an edit from outside the game can leave this; the player simply starts over at day 1.
        Log::Warning(
            "Daily reward: \"Lastbtnopen\" is not a decimal tick count; counting the reward as "
            "never claimed");
        checkforfirstime = 0;
        lastbtnopen = 0;
        OfferFirstDay();
        return;
    }
    if (!checkbtnready()) {
        if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceCamera;
        ShowPanel(false);
        SetAllHighlights(false);
        TintAllDays(kDimTint);
    } else {
        Offer();
    }
}

// Unlike Offer, this takes day 0 without asking the store, and brightens that picture without
// dimming the others.
void DailyReward::OfferFirstDay() {
    if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceOverlay;
    ShowPanel(true);
    TintDay(0, kFullTint);
    SetAllHighlights(false);
    SetTimerText("Ready!");
    SetClaimPending(true);
    idimage = 0;
    if (!Highlightsprites.empty() && Highlightsprites[0]) Highlightsprites[0]->SetActive(true);
}

void DailyReward::Update() {
    // While a reward waits to be claimed the panel is already set up, and running on would call
    // Offer again every frame once the wait is over.
    if (ClaimPending()) return;
    double left = DailyRewardClock::SecondsLeft(Clock::NowTicks(), lastbtnopen, mstowait);
    if (!DailyRewardClock::IsReady(left)) {
        SetTimerText(DailyRewardClock::Countdown(left));
        return;
    }
    SetTimerText("Ready!");
    Offer();
}

bool DailyReward::checkbtnready() {
    double left = DailyRewardClock::SecondsLeft(Clock::NowTicks(), lastbtnopen, mstowait);
    bool ready = DailyRewardClock::IsReady(left);
    if (ready) SetTimerText("Ready!");
    return ready;
}

void DailyReward::Offer() {
    if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceOverlay;
    ShowPanel(true);
    // The store holds the day to pay next, as passed to it by the last successful claim, so the
    // sequence of days carries on after a restart.
    numberingbtn = ProgressStore::RewardDay();
    SetAllHighlights(false);
    TintAllDays(kDimTint);
    idimage = numberingbtn;
    if (idimage < static_cast<int>(Highlightsprites.size()) && Highlightsprites[idimage])
        Highlightsprites[idimage]->SetActive(true);
    SetClaimPending(true);
}

void DailyReward::claimreward() {
    if (Claimtbn && !Claimtbn->interactable) return;  // nothing pending: no second payout
    if (idimage < 0 || idimage >= kDays) return;
    // One reading serves both the store and lastbtnopen, so the saved claim and the running
    // countdown start from the same tick.
    const uint64_t now = Clock::NowTicks();
    // The day stored for the next claim is (day + 1) % kDays, so the last index, kDays - 1, is
    // followed by 0.
    const int day = idimage;
    const int coinsBefore = ProgressStore::Coins();
    int newTotal = coinsBefore;
    // Nothing changes on screen when the claim could not be saved: the day stays offered and the
    // player has been told.
    if (!ProgressStore::ClaimDailyReward(now, CoinsOfDay(day), WeaponKeyOfDay(day), (day + 1) % kDays,
                                         &newTotal))
        return;
    lastbtnopen = now;
    // Despite its name, totalreward gets the balance from before the payout; the new balance goes
    // to Score. Weapon days touch neither.
    if (WeaponKeyOfDay(day).empty()) totalreward = coinsBefore;
    checkforfirstime = 1;
    TintDay(day, kDimTint);
    if (day < static_cast<int>(Highlightsprites.size()) && Highlightsprites[day])
        Highlightsprites[day]->SetActive(false);
    if (WeaponKeyOfDay(day).empty() && Score) Score->text = std::to_string(newTotal);
    ShowPanel(false);
    if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceCamera;
    // With the flag cleared, Update resumes and counts down from the lastbtnopen set above.
    SetClaimPending(false);
}

void DailyReward::GunInventorySaved() {
    // The order of the keys is the weapon numbering, index + 1: kRiffle1 gives 1 and kGetlin, at
    // index 2, gives 3. Reordering them would add the wrong weapons.
    static constexpr std::string_view kKeys[] = {ProgressStore::kRiffle1, ProgressStore::kRiffle2,
                                                 ProgressStore::kGetlin, ProgressStore::kBazooka};
    for (int i = 0; i < 4; ++i)
        if (ProgressStore::IsOwned(kKeys[i])) WeaponAdder(i + 1);
}

void DailyReward::WeaponAdder(int temp) {
    if (DataHolderScript::Instance) DataHolderScript::Instance->AddWeapon(temp);
}

void DailyReward::ShowPanel(bool shown) {
    if (Rewardpnl) Rewardpnl->SetActive(shown);
}

void DailyReward::SetAllHighlights(bool shown) {
    for (auto& h : Highlightsprites)
        if (h) h->SetActive(shown);
}

// Out-of-range days and empty slots are ignored, so the scene may list fewer pictures than there
// are days.
void DailyReward::TintDay(int day, const Color& tint) {
    if (day >= 0 && day < static_cast<int>(Rewardpics.size()) && Rewardpics[day])
        Rewardpics[day]->color = tint;
}

void DailyReward::TintAllDays(const Color& tint) {
    for (auto& pic : Rewardpics)
        if (pic) pic->color = tint;
}

void DailyReward::SetClaimPending(bool pending) {
    if (Claimtbn) Claimtbn->interactable = pending;
}

bool DailyReward::ClaimPending() const {
    return Claimtbn && Claimtbn->interactable;
}

void DailyReward::SetTimerText(const std::string& text) {
    if (timer) timer->text = text;
}

}  // namespace titan
