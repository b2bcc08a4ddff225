/*
 * Gathers compile-time constants for interface colours, text sizes and a corner size, which code
 * reads straight from the type without making an object.
 */
#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

// The colours of the game's screens, so every menu looks of one piece.
struct UiTheme {
    // Each colour is red, green, blue and alpha from 0 to 1, so an alpha below 1, as in kDim's
    // 0.6, lets what lies behind show through.
    static constexpr Color kBackdrop{0.04f, 0.06f, 0.10f, 1.0f};
    static constexpr Color kPanel{0.08f, 0.11f, 0.18f, 0.92f};
    static constexpr Color kPanelLight{0.14f, 0.19f, 0.29f, 0.95f};
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr Color kAccent{1.0f, 0.62f, 0.10f, 1.0f};  // main actions
    static constexpr Color kAccentDark{0.78f, 0.40f, 0.04f, 1.0f};
    static constexpr Color kSecondary{0.20f, 0.45f, 0.85f, 1.0f};  // navigation
    static constexpr Color kDanger{0.85f, 0.18f, 0.16f, 1.0f};
    static constexpr Color kText{0.96f, 0.97f, 1.0f, 1.0f};
    static constexpr Color kTextMuted{0.66f, 0.72f, 0.82f, 1.0f};
    static constexpr Color kCoin{1.0f, 0.84f, 0.20f, 1.0f};
    // Equal to kCoin but a constant of its own: changing one leaves the other as it is.
    static constexpr Color kPrice{1.0f, 0.84f, 0.20f, 1.0f};
    static constexpr Color kFree{0.35f, 0.90f, 0.40f, 1.0f};
    static constexpr Color kPurchased{0.45f, 0.85f, 1.0f, 1.0f};
    static constexpr Color kLocked{0.30f, 0.32f, 0.38f, 0.92f};
    static constexpr Color kHighlight{1.0f, 0.85f, 0.25f, 1.0f};

    static constexpr float kTitleSize = 72.0f;
    static constexpr float kHeadingSize = 48.0f;
    static constexpr float kBodySize = 34.0f;
    static constexpr float kSmallSize = 26.0f;
    static constexpr float kCorner = 18.0f;
};

}  // namespace titan
