/*
 * Checks and repairs UTF-8, breaks it into lines and draws them through an ImGui draw list.
 * Populate takes the stored string, or a sanitized copy when it is malformed, settles the pixel
 * size (by bisection with bestFit), breaks the lines at that size, and then aligns and draws each
 * one with its outline or shadow beneath. The lines are pointers into the string, so the string
 * has to stay unchanged until drawing ends.
 */
#include "engine/ui/Text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/ClassBinder.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Text)

void Text::Bind(ClassBinder<Text>& b) {
    b.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("outline", &Text::outline)
        .Field("shadow", &Text::shadow)
        .Field("effectColor", &Text::effectColor)
        .Field("effectDistance", &Text::effectDistance);
}

// [SECTION] UTF-8

namespace {

// Length of the valid sequence starting at s[i], or 0 when it is malformed (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is malformed, and this test keeps the loop below
    // from reading past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by n. The bytes C0 80 decode to 0, which
    // is below 0x80, so they are refused as overlong.
    static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool Text::IsValidUtf8(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(utf8, i);
        if (n == 0 || utf8[i] == '\0') return false;
        i += n;
    }
    return true;
}

std::string Text::Sanitize(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(utf8, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still found.
            ++i;
        } else {
            if (utf8[i] != '\0') out.append(utf8.substr(i, n));
            i += n;
        }
    }
    return out;
}

// [SECTION] Layout and drawing

namespace {

struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Breaks the text into lines at newlines and, when wrapping, at the rect's width.
void BreakLines(ImFont* font, float size, const char* begin, const char* end, float wrapWidth,
                std::vector<Line>& lines) {
    lines.clear();
    const float scale = size / font->FontSize;
    const char* p = begin;
    // The test includes end so that a text ending in a newline gets a last empty line, and an
    // empty text gets one line for the caret to sit on.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* s = p;
        do {
            const char* brk = lineEnd;
            if (wrapWidth > 0.0f) {
                brk = font->CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth);
                if (brk <= s) brk = std::min(lineEnd, s + 1);  // a glyph wider than the rect still advances
                if (brk > lineEnd) brk = lineEnd;
            }
            lines.push_back({s, brk, font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, brk).x});
            s = brk;
            if (s < lineEnd) {
                while (s < lineEnd && (*s == ' ' || *s == '\t'))
                    ++s;  // no blank at the start of a wrapped line
                if (s == lineEnd) break;
            }
        } while (s < lineEnd);
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }
}

ImU32 ToImColor(const Color& c) {
    // NaN would pass through clamp and has no defined integer value, so channels that are not
    // finite become 0.
    const auto channel = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(channel(c.x), channel(c.y), channel(c.z), channel(c.w)));
}

}  // namespace

void Text::Populate(UiDrawContext& ctx, const UiRect& rect) {
    ImFont* font = bold && ctx.bold ? ctx.bold : ctx.regular;
    if (!font || !ctx.list) return;
    const Color drawColor = DrawColor();
    if (drawColor.w <= 0.0f) return;

    // Declared out here because view, and later begin and end, may point into it until the last
    // line is drawn.
    std::string safe;
    std::string_view view = text;
    if (!IsValidUtf8(view)) {
        safe = Sanitize(view);
        view = safe;
    }
    if (view.empty() && !caret_) return;
    const char* begin = view.data();
    const char* end = begin + view.size();

    const float width = rect.width();
    const float height = rect.height();
    // Zero turns wrapping off in BreakLines, so a rect without width wraps at one pixel instead.
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(width, 1.0f) : 0.0f;
    const float spacing = std::isfinite(lineSpacing) && lineSpacing > 0.0f ? lineSpacing : 1.0f;

    // Reused between calls to save allocations. Its pointers are stale once this call returns, and
    // BreakLines clears it before filling.
    thread_local std::vector<Line> lines;
    float size = std::isfinite(fontSize) ? std::max(fontSize, 0.0f) * ctx.scale : 0.0f;
    if (bestFit) {
        // Largest size whose lines fit; a handful of halvings is plenty for pixel text.
        float lo = std::max(0.0f, std::min(minSize, maxSize)) * ctx.scale;
        float hi = std::max(minSize, maxSize) * ctx.scale;
        // From 10 to 40 at scale 1, six halvings bring the span to 0.47 and end the loop.
        for (int i = 0; i < 8 && hi - lo > 0.5f; ++i) {
            const float mid = (lo + hi) * 0.5f;
            BreakLines(font, mid, begin, end, wrap, lines);
            float widest = 0.0f;
            for (const Line& l : lines)
                widest = std::max(widest, l.width);
            // With wrapping on, the lines are already broken at the width, so only the height
            // decides.
            const bool fits = lines.size() * mid * spacing <= height && (wrap > 0.0f || widest <= width);
            (fits ? lo : hi) = mid;
        }
        // The largest size tried that fits, or the lower bound when none did; text can then still
        // exceed the rect.
        size = lo;
    }
    if (size < 1.0f) return;

    BreakLines(font, size, begin, end, wrap, lines);
    const float lineHeight = size * spacing;
    size_t count = lines.size();
    // A height of 50 with lines of 20 keeps two. At least one line is drawn, even in a rect too
    // short for it.
    if (verticalOverflow == VerticalWrapMode::Truncate && count > 1)
        count = std::clamp<size_t>(static_cast<size_t>(height / lineHeight), 1, count);

    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so column 2 and row
    // 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float total = count * lineHeight;
    float y = rect.min.y;
    if (row == 1) y += (height - total) * 0.5f;
    if (row == 2) y += height - total;

    const ImU32 col = ToImColor(drawColor);
    // Multiplying by the text's alpha makes the outline or shadow fade together with the label.
    const ImU32 effect = ToImColor(effectColor * Color(1, 1, 1, drawColor.w));
    // Flips y for the screen: the default (1.5, -1.5) at scale 2 becomes 3 pixels right and 3
    // down.
    const Vector2 d = effectDistance * ctx.scale * Vector2(1.0f, -1.0f);
    for (size_t i = 0; i < count; ++i) {
        const Line& line = lines[i];
        float x = rect.min.x;
        if (column == 1) x += (width - line.width) * 0.5f;
        if (column == 2) x += width - line.width;
        const ImVec2 pos(std::floor(x), std::floor(y));
        if (outline) {
            // The outline is four diagonal copies drawn before the text, so the text covers their
            // middle. It takes the place of the shadow when both are set.
            static constexpr float kDirs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (const auto& k : kDirs)
                ctx.list->AddText(font, size, ImVec2(pos.x + k[0] * d.x, pos.y + k[1] * std::abs(d.y)),
                                  effect, line.begin, line.end);
        } else if (shadow) {
            ctx.list->AddText(font, size, ImVec2(pos.x + d.x, pos.y + d.y), effect, line.begin, line.end);
        }
        ctx.list->AddText(font, size, pos, col, line.begin, line.end);
        // The last line drawn carries the caret, which after truncation may not be the last line
        // of the text.
        if (caret_ && i + 1 == count) {
            const float cx = pos.x + line.width + 1.0f;
            ctx.list->AddLine(ImVec2(cx, pos.y + size * 0.1f), ImVec2(cx, pos.y + size * 0.95f), col,
                              std::max(1.0f, size / 16.0f));
        }
        y += lineHeight;
    }
}

}  // namespace titan
