#pragma once

#include <string>

#include "engine/core/VectorTypes.h"
#include "engine/ui/UiRect.h"

namespace titan {

struct UiDrawContext;

// The local advertising back end's panels, drawn above every canvas: a house-ad strip at the
// bottom for a banner, a full-screen panel with a close button for an interstitial, and a
// full-screen countdown for a rewarded video (closed by the service when it completes). A
// full-screen panel blocks every pointer; the banner blocks the strip it covers.
class AdOverlay {
public:
    static constexpr int kBannerPlacements = 16;  // placements checked for a shown banner

    void Draw(UiDrawContext& ctx, Vector2 screen) const;
    // True when the overlay takes this pointer; a press on a close button closes its advert.
    bool HandlePointer(Vector2 pos, bool down, Vector2 screen) const;

    static bool BannerShown();
    static bool FullScreenShowing();
    static UiRect BannerRect(Vector2 screen);
    static UiRect CloseButtonRect(Vector2 screen);
    static bool RewardedCloseOffered();                   // the countdown ran out but the video still shows
    static std::string CountdownText(float secondsLeft);  // "5" .. "1"
};

}  // namespace titan
