#include "frontend/DailyReward.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"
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

void DailyReward::Bind(ClassBinder<DailyReward>& b) {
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

std::string_view DailyReward::WeaponKeyOfDay(int day) {
    if (day == 3) return ProgressStore::kRiffle2;
    if (day == 6) return ProgressStore::kGetlin;
    return {};
}

void DailyReward::SetLastClaimText(const std::string& text) {
    uint64_t ticks = 0;
    if (DailyRewardClock::ParseTicks(text, ticks)) lastbtnopen = ticks;
}

void DailyReward::Start() {
    checkforfirstime = Prefs::GetInt(ProgressStore::kRewardFirstTime, 0);
    if (checkforfirstime == 0) {
        OfferFirstDay();
        return;
    }
    std::string stored = Prefs::GetString(ProgressStore::kLastBtnOpen, "");
    if (!DailyRewardClock::ParseTicks(stored, lastbtnopen)) {
        // Only an edit from outside the game can leave this; the player simply starts over at day 1.
        Log::Warning("Daily reward: \"Lastbtnopen\" is not a decimal tick count (\"" +
                     Text::Sanitize(stored) + "\"); counting the reward as never claimed");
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
    numberingbtn = Prefs::GetInt(ProgressStore::kBtnsNumbering, 0);
    if (numberingbtn < 0 || numberingbtn >= kDays) {
        // Out of range only through an outside edit; without this the panel would stay up with
        // nothing to claim for ever.
        Log::Warning("Daily reward: \"Btnsnumbering\" is " + std::to_string(numberingbtn) +
                     ", not a day from 0 to 6; offering day 1");
        numberingbtn = 0;
    }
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
    lastbtnopen = Clock::NowTicks();
    int day = idimage;
    int coins = Prefs::GetInt(ProgressStore::kCashReward, 0);
    int newTotal = coins;
    // The claim time, the reward and the next day land together, so a crash cannot pay a day
    // twice or skip it.
    bool saved = Prefs::Store().Batch([&] {
        Prefs::SetString(ProgressStore::kLastBtnOpen, std::to_string(lastbtnopen));
        Prefs::SetInt(ProgressStore::kRewardFirstTime, 1);
        std::string_view weapon = WeaponKeyOfDay(day);
        if (weapon.empty()) {
            totalreward = coins;
            newTotal = coins + kRewardCoins[day];
            Prefs::SetInt(ProgressStore::kCashReward, newTotal);
        } else {
            Prefs::SetInt(weapon, 1);
        }
        Prefs::SetInt(ProgressStore::kBtnsNumbering, (day + 1) % kDays);
    });
    if (!saved) {
        Log::Warning("Daily reward: the claim of day " + std::to_string(day + 1) + " could not be saved");
        return;
    }
    checkforfirstime = 1;
    TintDay(day, kDimTint);
    if (day < static_cast<int>(Highlightsprites.size()) && Highlightsprites[day])
        Highlightsprites[day]->SetActive(false);
    if (WeaponKeyOfDay(day).empty() && Score) Score->text = std::to_string(newTotal);
    ShowPanel(false);
    if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceCamera;
    SetClaimPending(false);
}

void DailyReward::GunInventorySaved() {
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
