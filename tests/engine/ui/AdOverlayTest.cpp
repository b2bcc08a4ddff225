/*
 * Drives adverts through the static Advertising calls and checks how their overlay shares the
 * screen with the game's interface. The fixture lays one button over the whole screen, so a click
 * that gets past an advert raises its counter. The advert's own drawing is measured in the
 * foreground list, and the places to click come from AdOverlay's rect helpers.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/services/Advertising.h"
#include "engine/ui/AdOverlay.h"

namespace titan::test {
namespace {

class AdOverlayTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Advert state is static and would carry over from one test to the next, so it is cleared
        // here and again in TearDown.
        Advertising::Reset();
        Advertising::ClearRequests();
        auto* canvas = MakeCanvas();
        button = MakeButton("Play", canvas, {0, 0}, {1920, 1080});  // the whole screen
        button->AddListener([this] { ++clicks; });
    }
    void TearDown() override {
        Advertising::Reset();
        UiFixture::TearDown();
    }
    int ForegroundVertices() {
        ui->BuildDrawLists();
        return ui->foregroundList()->VtxBuffer.Size;
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(AdOverlayTest, InterstitialCoversEverythingUntilItsCloseButton) {
    EXPECT_EQ(ForegroundVertices(), 0);
    Advertising::ShowInterstitial(1);
    ASSERT_TRUE(Advertising::IsInterstitialShowing());
    EXPECT_GT(ForegroundVertices(), 0);
    EXPECT_FALSE(ui->ClickAt({960, 540}));
    EXPECT_EQ(clicks, 0) << "the game behind the advert gets nothing";
    EXPECT_TRUE(ui->IsPointerOverUi({5, 5}));

    const UiRect close = AdOverlay::CloseButtonRect(ui->screenSize());
    EXPECT_GT(close.min.x, 1600.0f) << "top right";
    ui->ClickAt(close.center());
    EXPECT_FALSE(Advertising::IsInterstitialShowing());
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, BannerBlocksOnlyItsStripAtTheBottom) {
    Advertising::ShowBanner(0);
    // The canvas scales by 2/3 at 1280x720, so the 1920x1080 button still fills the screen. A
    // click at y 715 is five pixels above the bottom edge and lands on the strip, while y 300
    // reaches the button.
    ui->SetScreenSize(1280, 720);
    const UiRect strip = AdOverlay::BannerRect(ui->screenSize());
    EXPECT_FLOAT_EQ(strip.max.y, 720.0f);
    EXPECT_FLOAT_EQ(strip.width(), 1280.0f);
    EXPECT_GT(ForegroundVertices(), 0);
    EXPECT_FALSE(ui->ClickAt({640, 715}));
    EXPECT_TRUE(ui->ClickAt({640, 300}));
    EXPECT_EQ(clicks, 1);
    Advertising::HideBanner(0);
    EXPECT_EQ(ForegroundVertices(), 0);
}

TEST_F(AdOverlayTest, RewardedVideoCountsDownAndCannotBeClosedEarly) {
    Advertising::ShowRewardedVideo(6);
    ASSERT_TRUE(Advertising::IsRewardedVideoShowing());
    EXPECT_EQ(AdOverlay::CountdownText(Advertising::RewardedSecondsLeft()), "5");
    ui->ClickAt(AdOverlay::CloseButtonRect(ui->screenSize()).center());
    EXPECT_TRUE(Advertising::IsRewardedVideoShowing());
    EXPECT_EQ(clicks, 0);

    const struct {
        float left;
        const char* shown;
    } counts[] = {{4.99f, "5"}, {4.0f, "4"}, {0.01f, "1"}, {0.0f, ""}, {-1.0f, ""}};
    for (auto c : counts)
        EXPECT_EQ(AdOverlay::CountdownText(c.left), c.shown) << c.left;
}

}  // namespace
}  // namespace titan::test
