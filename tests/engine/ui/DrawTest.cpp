/*
 * Checks what the interface draws by reading the vertices, indices and clip rects that
 * BuildDrawLists leaves in the ImGui background list. A visible glyph or a plain image is one quad
 * of four vertices, so counts show what was drawn and positions show where. Lists are rebuilt
 * after a widget changes, because the old contents describe the earlier state. The screen is
 * 1920x1080 at scale 1, so canvas units equal pixels. The last test checks the names under which
 * fields and operations are bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace titan::test {
namespace {

class DrawTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    Text* MakeLabel(const std::string& s, Vector2 size = {800, 100}) {
        auto* t = MakeWidget<Text>("label", canvas, {0, 0}, size);
        t->text = s;
        t->fontSize = 30;
        return t;
    }
    Canvas* canvas = nullptr;
};

// Counts bytes, which equals glyphs for ASCII text only. Text with multi-byte characters needs its
// character count written out, as the 4 * 3 in the broken-text test does.
int CountNonBlank(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += c != ' ';
    return n;
}

TEST_F(DrawTest, TextIsDrawnLiterallyNeverAsAFormat) {
    // Eight of these characters are not blanks, so 32 vertices are expected.
    const std::string tricky = "%s %n %d %%";
    MakeLabel(tricky);
    // Each visible glyph is one quad; a format would have eaten the percent signs (or crashed).
    EXPECT_EQ(BackgroundVertices(), 4 * CountNonBlank(tricky));
    EXPECT_GT(ui->MeasureText("%s", 30).x, ui->MeasureText("s", 30).x);
}

TEST_F(DrawTest, BrokenOrForeignTextDrawsWithoutCrashing) {
    // The size is stored beside the bytes because one case contains a zero byte, which would end a
    // plain C string early.
    struct Case {
        const char* bytes;
        size_t size;
        const char* sanitized;
    };
    // In these cases a bad byte becomes one U+FFFD, written EF BF BD: the overlong slash gives two
    // and the surrogate three. A zero byte is dropped without a replacement.
    const Case cases[] = {
        {"ok", 2, "ok"},
        {"\xFF", 1, "\xEF\xBF\xBD"},
        {"a\xC3", 2, "a\xEF\xBF\xBD"},                                // cut off mid-character
        {"\xC0\xAF", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong slash
        {"\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate
        {"a\0b", 3, "ab"},
        {"\xCE\xA9\xD0\x96", 4, "\xCE\xA9\xD0\x96"},  // Greek and Cyrillic pass through
    };
    for (const Case& c : cases) {
        const std::string in(c.bytes, c.size);
        EXPECT_EQ(Text::Sanitize(in), c.sanitized) << testing::PrintToString(in);
        // Text counts as valid exactly when sanitizing leaves it unchanged. By that rule "a\0b" is
        // invalid, since the zero byte is removed.
        EXPECT_EQ(Text::IsValidUtf8(in), in == c.sanitized) << testing::PrintToString(in);
    }
    // The explicit length of 5 covers two bad bytes, a bracket and the first two bytes of a
    // three-byte character. It just has to draw something.
    Text* label = MakeLabel(std::string("\xFF\xC3(\xE2\x82", 5));
    EXPECT_GT(BackgroundVertices(), 0);
    label->text = "\xCE\xA9\xD0\x96\xC3\xA9";  // Ω Ж é: all baked, so all visible
    EXPECT_EQ(BackgroundVertices(), 4 * 3);
}

TEST_F(DrawTest, TextWrapsTruncatesAndFitsItsRect) {
    Text* label = MakeLabel("one two three four five six seven eight", {200, 40});
    label->fontSize = 30;
    // This is the full glyph count, 32 letters or 128 vertices, taken with wrapping off. Blanks
    // draw no quad, so wrapping alone cannot change the count, and any lower number means that
    // glyphs were dropped.
    const int oneLine = [&] {
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        return BackgroundVertices();
    }();
    EXPECT_EQ(oneLine, 4 * CountNonBlank(label->text));
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_LT(BackgroundVertices(), oneLine) << "wrapped lines below the rect are dropped";
    label->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(BackgroundVertices(), oneLine);

    // Best fit shrinks the size until the lines fit the rect.
    label->verticalOverflow = VerticalWrapMode::Truncate;
    // Truncation is back on before best fit is tested. A full count then proves that the chosen
    // size, between 4 and 60, let every line fit instead of losing some.
    label->bestFit = true;
    label->minSize = 4;
    label->maxSize = 60;
    ui->BuildDrawLists();
    const ImDrawList* list = ui->backgroundList();
    ASSERT_EQ(list->VtxBuffer.Size, oneLine);
    float top = 1e9f, bottom = -1e9f;
    for (const ImDrawVert& v : list->VtxBuffer) {
        top = std::min(top, v.pos.y);
        bottom = std::max(bottom, v.pos.y);
    }
    // The 40-pixel-high rect is centred on y 540, so it spans 520..560. One pixel of slack is
    // allowed at either edge.
    EXPECT_GE(top, 520.0f - 1.0f);
    EXPECT_LE(bottom, 560.0f + 1.0f);

    // Best fit goes off and vertical overflow on, so that all 128 vertices are drawn again. With
    // the outline that makes 5 * 128 = 640.
    label->outline = true;
    label->bestFit = false;
    label->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(BackgroundVertices(), 5 * oneLine) << "four outline copies under the text";
}

TEST_F(DrawTest, AlignmentPlacesTheTextBlockInsideItsRect) {
    Text* label = MakeLabel("Play", {400, 200});  // x 760..1160, y 440..640
    for (int a = 0; a < 9; ++a) {
        // The cast relies on TextAnchor running row by row from the top left. Value 5, for
        // example, gives column 2 and row 1, the right end of the middle row.
        label->alignment = static_cast<TextAnchor>(a);
        ui->BuildDrawLists();
        const ImDrawList* list = ui->backgroundList();
        ASSERT_GT(list->VtxBuffer.Size, 0);
        // The bounds start inverted, so the first vertex replaces them. They then grow to the box
        // around the drawn glyphs, whose centre is compared below.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const ImDrawVert& v : list->VtxBuffer) {
            lo = glm::min(lo, Vector2(v.pos.x, v.pos.y));
            hi = glm::max(hi, Vector2(v.pos.x, v.pos.y));
        }
        const int column = a % 3, row = a / 3;
        SCOPED_TRACE(testing::Message() << "alignment " << a);
        EXPECT_GE(lo.x, 760.0f - 1);
        EXPECT_LE(hi.x, 1160.0f + 1);
        EXPECT_GE(lo.y, 440.0f - 1);
        EXPECT_LE(hi.y, 640.0f + 1);
        const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
        if (column == 0) {
            EXPECT_LT(cx, 900.0f);
        }
        if (column == 1) {
            EXPECT_NEAR(cx, 960.0f, 4.0f);
        }
        if (column == 2) {
            EXPECT_GT(cx, 1020.0f);
        }
        if (row == 0) {
            EXPECT_LT(cy, 500.0f);
        }
        if (row == 1) {
            EXPECT_NEAR(cy, 540.0f, 8.0f);
        }
        if (row == 2) {
            EXPECT_GT(cy, 580.0f);
        }
    }
}

TEST_F(DrawTest, FillAmountClampsAndEachFillMethodEmitsItsShape) {
    auto* image = MakeWidget<Image>("bar", canvas, {0, 0}, {200, 100});
    const FieldInfo* amount = Image::StaticType().FindField("fillAmount");
    ASSERT_NE(amount, nullptr);
    // NaN needs its own case because it compares false with both bounds, so an ordinary clamp can
    // let it through. Here it must become 0.
    const std::pair<float, float> clamps[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {5.0f, 1.0f}, {NAN, 0.0f}};
    for (auto [in, out] : clamps) {
        EXPECT_TRUE(amount->set(image, Value(in)));
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
    }

    image->type = ImageType::Filled;
    // The bar spans x 860..1060, and a quarter of its 200 pixels puts the right edge at 910.
    image->SetFillAmount(0.25f);
    ui->BuildDrawLists();
    const ImDrawList* list = ui->backgroundList();
    ASSERT_EQ(list->VtxBuffer.Size, 4);
    float maxX = -1e9f;
    for (const ImDrawVert& v : list->VtxBuffer)
        maxX = std::max(maxX, v.pos.x);
    EXPECT_NEAR(maxX, 860.0f + 50.0f, 0.01f) << "a quarter of the bar from the left";

    image->fillMethod = FillMethod::Radial360;
    image->SetFillAmount(0.0f);
    EXPECT_EQ(BackgroundVertices(), 0);
    image->SetFillAmount(0.5f);
    ui->BuildDrawLists();
    list = ui->backgroundList();
    // The indices are read in threes as triangles, so their number must be a multiple of three.
    EXPECT_EQ(list->IdxBuffer.Size % 3, 0);
    // Half a dial from the bottom, clockwise: the left half of the rect, corners included.
    double area = 0;
    for (int i = 0; i < list->IdxBuffer.Size; i += 3) {
        const ImVec2 a = list->VtxBuffer[list->IdxBuffer[i]].pos,
                     b = list->VtxBuffer[list->IdxBuffer[i + 1]].pos,
                     c = list->VtxBuffer[list->IdxBuffer[i + 2]].pos;
        // Half the length of the cross product is the triangle's area. The sum must be 10000, half
        // of 200 by 100, and the check that no vertex passes x 960 ties that area to the left
        // side.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 200.0 * 100.0 / 2, 1.0);
    for (const ImDrawVert& v : list->VtxBuffer)
        EXPECT_LE(v.pos.x, 960.0f + 0.01f);
}

TEST_F(DrawTest, MaskClipsDrawingAndPointersToItsRect) {
    auto* view = MakeWidget<Image>("view", canvas, {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // The view spans y 440..640 and the item y 290..490, so the part left visible is y 440..490.
    // That is why the click at 450 lands and the one at 400 does not.
    Button* item = MakeButton("item", view, {0, 150}, {100, 200});  // half sticks out of the top
    int clicks = 0;
    item->AddListener([&] { ++clicks; });
    ui->BuildDrawLists();
    ASSERT_GE(ui->backgroundList()->CmdBuffer.Size, 1);
    // ImGui stores a clip rect as left, top, right, bottom, so y and w are the top and bottom
    // edges.
    const ImVec4 clip = ui->backgroundList()->CmdBuffer[0].ClipRect;
    EXPECT_FLOAT_EQ(clip.y, 440.0f);
    EXPECT_FLOAT_EQ(clip.w, 640.0f);
    EXPECT_EQ(ui->backgroundList()->VtxBuffer.Size, 4) << "the mask's own graphic is hidden";
    EXPECT_FALSE(ui->ClickAt({960, 400})) << "the clipped-away part is not clickable";
    EXPECT_TRUE(ui->ClickAt({960, 450}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DrawTest, DriverNamesAreBound) {
    // These strings are looked up at run time, so the compiler does not notice when a bound name
    // changes. Update this table together with the bindings.
    const std::pair<const char*, const char*> names[] = {
        {"Text", "text"},
        {"Text", "color"},
        {"Text", "fontSize"},
        {"Image", "fillAmount"},
        {"Image", "color"},
        {"Image", "sprite"},
        {"Button", "interactable"},
        {"Slider", "value"},
        {"InputField", "text"},
        {"Canvas", "renderMode"},
        {"RectTransform", "anchoredPosition"},
        {"RectTransform", "sizeDelta"},
        {"Graphic", "raycastTarget"},
    };
    for (auto [cls, member] : names) {
        const TypeInfo* type = TypeInfo::Find(cls);
        // A missing type ends the test, because the next line dereferences it. A missing field is
        // reported and the loop goes on.
        ASSERT_NE(type, nullptr) << cls;
        EXPECT_NE(type->FindField(member), nullptr) << cls << "." << member;
    }
    EXPECT_NE(TypeInfo::Find("Button")->FindOperation("Click"), nullptr);
}

}  // namespace
}  // namespace titan::test
