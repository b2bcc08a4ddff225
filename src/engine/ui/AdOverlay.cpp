/*
 * Draws the banner strip and the full-screen advert panels, and decides which pointers they take.
 * Both Draw and HandlePointer ask Advertising for its current state and use the same rectangle
 * helpers, so what is seen and what can be pressed stay together. No state is kept here: a press
 * on the close button goes back to Advertising, and the next Draw shows the result.
 */
#include "engine/ui/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/services/Advertising.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

namespace {

constexpr const char* kHouseAd = "Titan Streets";
const ImU32 kPanel = IM_COL32(14, 17, 28, 248);
const ImU32 kStrip = IM_COL32(20, 24, 40, 235);
const ImU32 kAccent = IM_COL32(255, 140, 26, 255);
const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kDim = IM_COL32(190, 196, 210, 255);

// Sizes are designed for 1920x1080 and the tighter side decides: 1440x1080 gives 0.75. The floor
// of 0.25 keeps text and buttons from vanishing in a tiny window.
float Scale(Vector2 screen) {
    return std::max(0.25f, std::min(screen.x / 1920.0f, screen.y / 1080.0f));
}

void CentredText(ImDrawList* list, ImFont* font, float size, Vector2 centre, ImU32 col,
                 const std::string& s) {
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size());
    // Flooring puts the text on whole pixels, which keeps the glyphs sharp.
    list->AddText(font, size,
                  ImVec2(std::floor(centre.x - extent.x / 2), std::floor(centre.y - extent.y / 2)), col,
                  s.data(), s.data() + s.size());
}

}  // namespace

bool AdOverlay::BannerShown() {
    for (int p = 0; p < kBannerPlacements; ++p)
        if (Advertising::IsBannerShown(p)) return true;
    return false;
}

bool AdOverlay::FullScreenShowing() {
    return Advertising::IsInterstitialShowing() || Advertising::IsRewardedVideoShowing();
}

bool AdOverlay::RewardedCloseOffered() {
    return Advertising::IsRewardedVideoShowing() && Advertising::RewardedSecondsLeft() <= 0.0f;
}

UiRect AdOverlay::BannerRect(Vector2 screen) {
    // At 1920x1080 the strip is 90 high and covers y from 990 to 1080.
    const float h = std::round(90.0f * Scale(screen));
    return {{0.0f, screen.y - h}, screen};
}

UiRect AdOverlay::CloseButtonRect(Vector2 screen) {
    const float s = Scale(screen);
    // At 1920x1080 the button spans (1800, 32) to (1888, 120), in the top right corner.
    const float size = 88.0f * s, margin = 32.0f * s;
    return {{screen.x - margin - size, margin}, {screen.x - margin, margin + size}};
}

// Rounds up, so 4.2 shows "5" and "1" stays until time runs out. Longer waits are capped at "99",
// which also keeps the int cast in range. Zero, negative and non-finite times give an empty
// string, and Draw then leaves out the ring.
std::string AdOverlay::CountdownText(float secondsLeft) {
    if (!std::isfinite(secondsLeft) || secondsLeft <= 0.0f) return "";
    return std::to_string(static_cast<int>(std::ceil(std::min(secondsLeft, 99.0f))));
}

bool AdOverlay::HandlePointer(Vector2 pos, bool down, Vector2 screen) const {
    if (FullScreenShowing()) {
        if (down && CloseButtonRect(screen).Contains(pos)) {
            // The interstitial is closed first because Draw shows its panel when both kinds are
            // up.
            if (Advertising::IsInterstitialShowing())
                Advertising::CloseInterstitial();
            else if (RewardedCloseOffered())
                Advertising::CloseRewardedVideo();
        }
        // Taken even when nothing closes, such as a press during the countdown or a release, so
        // the game beneath doesn't react.
        return true;
    }
    return BannerShown() && BannerRect(screen).Contains(pos);
}

void AdOverlay::Draw(UiDrawContext& ctx, Vector2 screen) const {
    ImDrawList* list = ctx.list;
    // Falls back to the regular font when there is no bold one.
    ImFont* bold = ctx.bold ? ctx.bold : ctx.regular;
    if (!list || !bold) return;
    const float s = Scale(screen);

    // Left out under a full-screen advert, matching HandlePointer, which tests that case first.
    if (BannerShown() && !FullScreenShowing()) {
        const UiRect r = BannerRect(screen);
        list->AddRectFilled(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y), kStrip);
        list->AddRectFilled(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.min.y + 4.0f * s), kAccent);
        CentredText(list, bold, 40.0f * s, r.center(), kWhite, kHouseAd);
        const ImVec2 tag(r.min.x + 16.0f * s, r.min.y + 14.0f * s);
        list->AddRectFilled(tag, ImVec2(tag.x + 44.0f * s, tag.y + 26.0f * s), kAccent, 4.0f * s);
        CentredText(list, bold, 18.0f * s, {tag.x + 22.0f * s, tag.y + 13.0f * s}, kPanel, "Ad");
    }
    if (!FullScreenShowing()) return;

    list->AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), kPanel);
    const Vector2 c = screen * 0.5f;
    list->AddRectFilled(ImVec2(c.x - 260.0f * s, c.y - 150.0f * s),
                        ImVec2(c.x + 260.0f * s, c.y - 142.0f * s), kAccent);
    CentredText(list, bold, 120.0f * s, {c.x, c.y - 230.0f * s}, kWhite, kHouseAd);
    CentredText(list, ctx.regular, 28.0f * s, {20.0f * s + 70.0f * s, 48.0f * s}, kDim, "Advertisement");

    // Same priority as in HandlePointer: with both showing, the panel is the interstitial's.
    const bool rewarded = Advertising::IsRewardedVideoShowing() && !Advertising::IsInterstitialShowing();
    if (rewarded) {
        CentredText(list, ctx.regular, 40.0f * s, {c.x, c.y - 60.0f * s}, kDim, "Your reward is on its way");
        const std::string n = CountdownText(Advertising::RewardedSecondsLeft());
        if (!n.empty()) {
            list->AddCircle(ImVec2(c.x, c.y + 120.0f * s), 110.0f * s, kAccent, 64, 8.0f * s);
            CentredText(list, bold, 150.0f * s, {c.x, c.y + 120.0f * s}, kWhite, n);
        }
    } else {
        CentredText(list, ctx.regular, 40.0f * s, {c.x, c.y - 60.0f * s}, kDim,
                    "The city needs its guardian.");
        CentredText(list, bold, 56.0f * s, {c.x, c.y + 60.0f * s}, kAccent, "Play now!");
    }

    // An interstitial can be closed at once, a rewarded video only after its countdown;
    // HandlePointer applies the same rule to presses.
    if (!rewarded || RewardedCloseOffered()) {
        const UiRect b = CloseButtonRect(screen);
        const Vector2 bc = b.center();
        const float arm = b.width() * 0.22f;
        list->AddCircleFilled(ImVec2(bc.x, bc.y), b.width() * 0.5f, IM_COL32(255, 255, 255, 40), 40);
        list->AddLine(ImVec2(bc.x - arm, bc.y - arm), ImVec2(bc.x + arm, bc.y + arm), kWhite, 6.0f * s);
        list->AddLine(ImVec2(bc.x - arm, bc.y + arm), ImVec2(bc.x + arm, bc.y - arm), kWhite, 6.0f * s);
    }
}

}  // namespace titan
