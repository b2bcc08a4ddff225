/*
 * Drives the notice banner much as a player would: notices are posted to the PlayerNotices board,
 * frames run, and the card's visibility, texts and edge colour are read back. Clicks go through
 * the UI system at points taken from the laid-out rectangles, so layout and pointer handling are
 * tested along with the wording. One test calls the text splitter directly, and the last one loads
 * the front-end scenes and measures the card against their controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/NoticeBanner.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/core/Objects.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/MainMenu.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

using Kind = PlayerNotices::Kind;

class NoticeBannerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The board is static and outlives a fixture, so a notice left over from another test
        // would come up first on this one's banner.
        PlayerNotices::Reset();
    }
    void TearDown() override {
        PlayerNotices::Reset();
        GameFixture::TearDown();
    }

    UiSystem& ui() { return systems->ui(); }
    static UiRect RectOf(Component* c) { return c->GetComponent<RectTransform>()->screenRect(); }
    // False when there is no card as well as when the card or one of its parents is switched off.
    bool Shows(NoticeBanner* banner) { return banner->card && banner->card->activeInHierarchy(); }
};

TEST_F(NoticeBannerTest, ShowsNoticesInTurnDismissedByClicksOnOkAndLeavesTheScreenUsable) {
    // A screen's own button under the banner's canvas, away from the card.
    GameObject* screen = UiKit::MakeCanvas(scene(), "Canvas");
    Button* play =
        UiKit::MakeButton(screen, "Play", "PLAY", UiPlace::Center({0, -200}, {400, 120}), UiTheme::kAccent);
    int plays = 0;
    play->AddListener([&] { ++plays; });
    NoticeBanner* banner = NoticeBanner::Build(scene());
    Frames(1);
    EXPECT_FALSE(Shows(banner));

    // Both notices are posted before a frame runs: the first takes the card, and the second has to
    // wait until it is dismissed.
    PlayerNotices::Post("Your purchase could not be saved. Nothing was taken.", Kind::Warning);
    PlayerNotices::Post("Your progress cannot be saved.", Kind::Error);
    Frames(1);
    ASSERT_TRUE(Shows(banner));
    EXPECT_EQ(banner->noticeText->text, "Your purchase could not be saved.");
    EXPECT_EQ(banner->detailText->text, "Nothing was taken.");
    EXPECT_TRUE(banner->detailText->gameObject()->activeInHierarchy());
    // The edge colour tells the kind: accent for a warning, danger for an error, secondary for
    // plain information.
    EXPECT_EQ(banner->edge->color, UiTheme::kAccent);

    // The rest of the screen takes clicks while the banner shows, and a warning does not go by itself.
    EXPECT_TRUE(ui().ClickAt(RectOf(play).center()));
    EXPECT_EQ(plays, 1);
    // Twice the time an information notice stays up, so a timer that ignored the kind would have
    // dismissed the warning by now.
    Seconds(NoticeBanner::kInfoSeconds * 2);
    ASSERT_TRUE(Shows(banner));
    EXPECT_EQ(banner->noticeText->text, "Your purchase could not be saved.");

    // The point is kept and clicked again later, even after the card is hidden, to show that the
    // same spot stops taking the pointer.
    const Vector2 ok = RectOf(banner->okButton.get()).center();
    EXPECT_TRUE(ui().ClickAt(ok));
    Frames(1);
    ASSERT_TRUE(Shows(banner));
    EXPECT_EQ(banner->noticeText->text, "Your progress cannot be saved.");
    // This notice is a single sentence, so the detail object is switched off rather than left
    // showing old text.
    EXPECT_FALSE(banner->detailText->gameObject()->activeInHierarchy());
    EXPECT_EQ(banner->edge->color, UiTheme::kDanger);

    EXPECT_TRUE(ui().ClickAt(ok));
    Frames(1);
    EXPECT_FALSE(Shows(banner));
    EXPECT_FALSE(banner->showing);
    EXPECT_EQ(PlayerNotices::Current(), nullptr);
    EXPECT_FALSE(ui().ClickAt(ok));  // the hidden card no longer takes the pointer
    EXPECT_FALSE(ui().IsPointerOverUi(ok));
}

TEST_F(NoticeBannerTest, InfoGoesByItselfAndOkNeverDismissesANoticeNotYetShown) {
    NoticeBanner* banner = NoticeBanner::Build(scene());
    PlayerNotices::Post("Daily reward claimed.", Kind::Info);
    Frames(1);
    ASSERT_TRUE(Shows(banner));
    EXPECT_EQ(banner->edge->color, UiTheme::kSecondary);
    // The extra 0.1 s puts the clock clearly past the limit rather than right on it.
    Seconds(NoticeBanner::kInfoSeconds + 0.1f);
    EXPECT_FALSE(Shows(banner));
    EXPECT_FALSE(PlayerNotices::HasUnread());

    // A full board drops its oldest notice, the one on the card: OK then only brings up the new oldest.
    PlayerNotices::Post("notice 0");
    Frames(1);
    // No frame runs in this loop, so the card still shows notice 0 while the board, which keeps
    // eight, holds 1 to 8.
    for (int i = 1; i <= 8; ++i)
        PlayerNotices::Post("notice " + std::to_string(i));
    // Called directly with no frame after it, so OK itself has to refresh the card. The count of
    // eight shows that notice 1 was brought up and not dismissed.
    banner->OK();
    ASSERT_TRUE(Shows(banner));
    EXPECT_EQ(banner->noticeText->text, "notice 1");
    EXPECT_EQ(PlayerNotices::Unread().size(), 8u);
}

TEST_F(NoticeBannerTest, SplitsTheFirstSentenceFromTheRest) {
    struct Case {
        std::string text, headline, detail;
    };
    const std::string longTail(400, 'x');
    // The split falls at the first stop followed by a space, but not at one that opens the text,
    // and stops inside a path do not count. The expected strings need kMaxPart to be at most 300,
    // the number of a's in the last case.
    const std::vector<Case> cases = {
        {"One sentence only.", "One sentence only.", ""},
        {"Saved. Kept as /data/progress.db.damaged-1.", "Saved.", "Kept as /data/progress.db.damaged-1."},
        {"Folder /a.b/c cannot be written (read-only).", "Folder /a.b/c cannot be written (read-only).", ""},
        {". Leading stop. Rest", ". Leading stop.", "Rest"},
        {"Ends with a stop. ", "Ends with a stop.", ""},
        {"Head. " + longTail, "Head.", std::string(NoticeBanner::kMaxPart, 'x') + "\u2026"},
        {longTail, std::string(NoticeBanner::kMaxPart, 'x') + "\u2026", ""},
        // The cut counts code points and never splits one.
        {"Head. " + std::string(300, 'a') + "\u00e9\u00e9", "Head.",
         std::string(NoticeBanner::kMaxPart, 'a') + "\u2026"},
    };
    for (const Case& c : cases) {
        const NoticeBanner::Parts parts = NoticeBanner::Split(c.text);
        EXPECT_EQ(parts.headline, c.headline) << c.text;
        EXPECT_EQ(parts.detail, c.detail) << c.text;
        // A cut in the middle of a multi-byte character would leave broken UTF-8 here.
        EXPECT_TRUE(Text::IsValidUtf8(parts.detail)) << c.text;
    }
    EXPECT_EQ(NoticeBanner::Split("Short. \u00e9t\u00e9").detail, "\u00e9t\u00e9");
}

// Every front-end screen where the store can fail shows the banner, and the card covers none of
// the screen's controls, at both common screen sizes.
TEST_F(NoticeBannerTest, EveryFrontEndScreenShowsItClearOfItsControls) {
    ContentRegistry::RegisterAll();
    struct Screen {
        const char* scene;
        // Menu is listed twice: the second time its play button is pressed first, so the panel's
        // controls are measured too.
        bool robotPanel;
    };
    const Screen screens[] = {{"Boot", false},          {"ProfileEditScene", false}, {"Menu", false},
                              {"Menu", true},           {"Gun Selection", false},    {"ModeSelection", false},
                              {"LevelSelection", false}};
    for (const Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}}) {
        ui().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(s.scene) + (s.robotPanel ? " robot panel" : "") + " at " +
                         std::to_string(static_cast<int>(size.x)));
            SceneManager::LoadScene(s.scene);
            Frames(2);
            ASSERT_EQ(engine->scenes().active().name(), s.scene);
            // The menu is used without a null check, so robotPanel may be set only for a scene
            // that has a MainMenu.
            if (s.robotPanel) Objects::FindObjectOfType<MainMenu>()->PlayButton();
            // Long text in both parts makes the card prove itself near its fullest. The split
            // comes after "good copy.", and the dots in the path are not followed by a space.
            PlayerNotices::Post(
                "Your saved progress was damaged and has been restored from the last good copy. "
                "The damaged file was kept as /home/pilot/.local/share/titan-streets/"
                "progress.db.damaged-20260101-120000.");
            Frames(2);

            auto* banner = Objects::FindObjectOfType<NoticeBanner>();
            ASSERT_NE(banner, nullptr);
            ASSERT_TRUE(Shows(banner));
            const UiRect card = RectOf(banner->edge.get());
            EXPECT_GE(card.min.x, 0.0f);
            EXPECT_GE(card.min.y, 0.0f);
            EXPECT_LE(card.max.x, size.x);
            // Screen y runs down from the top: at 720 high, the card's lower edge may be at 360 at
            // most.
            EXPECT_LE(card.max.y, size.y * 0.5f);  // in the upper half, over no main action
            int checked = 0;
            for (Selectable* control : Objects::FindObjectsOfType<Selectable>()) {
                // The banner's own button lies on the card by design, and a control that cannot be
                // used may be covered.
                if (control == banner->okButton.get() || !control->IsInteractable()) continue;
                // An empty rectangle overlaps nothing, so without this check a control never laid
                // out would pass the next one.
                EXPECT_FALSE(RectOf(control).Empty()) << control->gameObject()->name();  // laid out
                EXPECT_TRUE(card.Intersect(RectOf(control)).Empty()) << control->gameObject()->name();
                ++checked;
            }
            // Keeps a screen from passing because no control was found; only Boot may have none.
            EXPECT_TRUE(checked > 0 || std::string(s.scene) == "Boot");
            // Clears the notice so that the next screen starts with an empty board and shows its
            // own post.
            PlayerNotices::Reset();
        }
    }
}

}  // namespace
}  // namespace titan::test
