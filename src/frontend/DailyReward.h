#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "play/Tuning.h"

namespace titan {

class Button;
class Canvas;
class Image;
class Text;

// The seven-day reward panel of the main menu: one claim, then the next day 24 hours later, coins
// or a weapon, repeating from day 1 after day 7. While the next day is not ready the panel stays
// hidden and the timer counts down; it opens by itself once the day is ready.
class DailyReward : public Component {
    TITAN_COMPONENT(DailyReward, Component)

public:
    static void Bind(ClassBinder<DailyReward>& b);

    static constexpr int kDays = Tuning::kRewardDays;
    static constexpr Color kFullTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kDimTint{1.0f, 1.0f, 1.0f, 120.0f / 255.0f};

    float mstowait = 86'400'000.0f;
    uint64_t lastbtnopen = 0;
    int checkforfirstime = 0;
    int numberingbtn = 0;
    int idimage = 0;
    Ref<GameObject> Rewardpnl;
    Ref<Canvas> Canvas_;
    Ref<Button> Claimtbn;
    Ref<Text> timer;
    Ref<Text> Score;
    int totalreward = 0;
    std::vector<Ref<Image>> Rewardpics;
    std::vector<Ref<GameObject>> Highlightsprites;

    void Start() override;
    void Update() override;

    void claimreward();
    bool checkbtnready();
    void GunInventorySaved();
    void WeaponAdder(int temp);

    // The store key a day grants, or empty for a coin day.
    static std::string_view WeaponKeyOfDay(int day);
    // The coins a day pays, from the tuning values: the panel's label and the claim both read it.
    // 0 on a weapon day.
    static int CoinsOfDay(int day);

private:
    void Offer();
    void ShowPanel(bool shown);
    void SetAllHighlights(bool shown);
    void TintDay(int day, const Color& tint);
    void TintAllDays(const Color& tint);
    void SetClaimPending(bool pending);
    bool ClaimPending() const;
    void SetTimerText(const std::string& text);
    void OfferFirstDay();

    std::string LastClaimText() const { return std::to_string(lastbtnopen); }
    void SetLastClaimText(const std::string& text);
};

}  // namespace titan
