#pragma once

struct ImDrawList;
struct ImFont;

namespace titan {

// What a graphic needs to emit its geometry: the list it draws into, the fonts, and the
// canvas scale that turns canvas units (font sizes, outline widths) into pixels.
struct UiDrawContext {
    ImDrawList* list = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    float scale = 1.0f;
    float time = 0.0f;  // unscaled seconds, for blinking carets and the like
};

}  // namespace titan
