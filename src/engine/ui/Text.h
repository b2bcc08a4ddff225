#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace titan {

template <class T>
class ClassBinder;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A UTF-8 label. The string is drawn exactly as stored: no format codes are interpreted and
// invalid byte sequences show as a replacement mark.
class Text : public Graphic {
    TITAN_COMPONENT(Text, Graphic)

public:
    static void Bind(ClassBinder<Text>& b);

    std::string text;
    float fontSize = 14.0f;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    // Shrinks (or grows) the size within [minSize, maxSize] until the text fits its rect.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    // Readability over busy 3D scenes.
    bool outline = false;
    bool shadow = false;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.6f};
    Vector2 effectDistance{1.5f, -1.5f};  // canvas units, y up

    void Populate(UiDrawContext& ctx, const UiRect& rect) override;

    // Input fields show a caret after the text without it becoming part of the string.
    void SetCaretVisible(bool visible) { caret_ = visible; }

    // A copy safe to hand to the font: invalid UTF-8 becomes U+FFFD and NULs are dropped.
    static std::string Sanitize(std::string_view utf8);
    static bool IsValidUtf8(std::string_view utf8);

private:
    bool caret_ = false;
};

}  // namespace titan
