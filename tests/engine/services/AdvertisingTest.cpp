/*
 * Three tests drive the static Advertising service through simulated frames and check what it
 * shows, pays and records. The fixture listens to the reward event and keeps each placement paid,
 * so a test compares that list before and after a stretch of time. Showing, closing and switching
 * off are checked against it.
 */
#include "ServicesFixture.h"

namespace titan {
namespace {

class AdvertisingTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The base set-up has just reset Advertising, so the listener is added after it.
        Advertising::rewardedVideoCompleted().Subscribe(
            [this](int placement) { rewards.push_back(placement); });
    }
    std::vector<int> rewards;
};

TEST_F(AdvertisingTest, InterstitialShowsUntilClosedAndBannersByPlacement) {
    Advertising::ShowInterstitial(3);
    EXPECT_TRUE(Advertising::IsInterstitialShowing());
    EXPECT_FALSE(Advertising::IsRewardedVideoAvailable());  // one full-screen advert at a time
    // Thirty seconds change nothing: unlike the rewarded video, an interstitial stays until it is
    // closed.
    Seconds(30.0f);
    EXPECT_TRUE(Advertising::IsInterstitialShowing());
    Advertising::CloseInterstitial();
    EXPECT_FALSE(Advertising::IsInterstitialShowing());

    Advertising::ShowBanner(1);
    EXPECT_TRUE(Advertising::IsBannerShown(1));
    EXPECT_FALSE(Advertising::IsBannerShown(2));
    Advertising::HideBanner(1);
    EXPECT_FALSE(Advertising::IsBannerShown(1));

    EXPECT_TRUE(Advertising::WasRequested("interstitial", 3));
    EXPECT_TRUE(Advertising::WasRequested("banner", 1));
    // Kind and placement must match together: 3 was asked for as an interstitial, not as a banner.
    EXPECT_FALSE(Advertising::WasRequested("banner", 3));
    EXPECT_TRUE(rewards.empty());
}

TEST_F(AdvertisingTest, RewardedVideoPaysAfterFiveSecondsOfRealTimeEvenWhilePaused) {
    Time::SetTimeScale(0.0f);
    Advertising::ShowRewardedVideo(7);
    EXPECT_TRUE(Advertising::IsRewardedVideoShowing());
    EXPECT_NEAR(Advertising::RewardedSecondsLeft(), 5.0f, 1e-4f);
    // At 4.9 s about 0.1 s is left; the next 0.2 s reaches 5.1 s, so frame rounding cannot decide
    // the result.
    Seconds(4.9f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_GT(Advertising::RewardedSecondsLeft(), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(rewards, std::vector<int>{7});
    EXPECT_FALSE(Advertising::IsRewardedVideoShowing());
    Seconds(10.0f);
    EXPECT_EQ(rewards.size(), 1u);  // paid once
}

TEST_F(AdvertisingTest, ClosingEarlyOrSwitchingOffPaysNothing) {
    Advertising::ShowRewardedVideo(1);
    Seconds(3.0f);
    Advertising::CloseRewardedVideo();
    // 3 + 5 = 8 seconds is past the five needed, so a countdown left running after the close would
    // have paid by now.
    Seconds(5.0f);
    EXPECT_TRUE(rewards.empty());

    Advertising::ShowRewardedVideo(2);
    Seconds(1.0f);
    Advertising::SetAvailable(false);  // a video cut off by the switch pays nothing either
    Seconds(5.0f);
    EXPECT_TRUE(rewards.empty());

    // The service is still switched off here, so none of the three calls may put anything on
    // screen.
    Advertising::ShowRewardedVideo(4);
    Advertising::ShowInterstitial(5);
    Advertising::ShowBanner(6);
    EXPECT_FALSE(Advertising::IsRewardedVideoAvailable());
    EXPECT_FALSE(Advertising::IsRewardedVideoShowing());
    EXPECT_FALSE(Advertising::IsInterstitialShowing());
    EXPECT_FALSE(Advertising::IsBannerShown(6));
    Seconds(6.0f);
    EXPECT_TRUE(rewards.empty());
    // Requests are recorded all the same.
    EXPECT_TRUE(Advertising::WasRequested("rewarded", 4));
    EXPECT_TRUE(Advertising::WasRequested("interstitial", 5));
    EXPECT_TRUE(Advertising::WasRequested("banner", 6));
    EXPECT_FALSE(Advertising::Requests().back().shown);

    Advertising::SetAvailable(true);
    EXPECT_TRUE(Advertising::IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace titan
