/*
 * Exercises the name rules on their own, then drives the profile screen the way a player would and
 * compares the widgets with what ends up in Prefs. The fixture clears Prefs and the static
 * selection state, and Open builds the scene and hands back its PlayerProfile. Stored values have
 * to be set before Open, because the screen shows them as soon as it is up. Tests then type, pick
 * a picture and click, with a frame between typing and any look at the Create button.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentRegistry.h"
#include "content/ProfileScene.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frontend/PlayerProfile.h"
#include "frontend/ProfileName.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;

TEST(ProfileNameTest, SanitizeDropsControlsReplacesBadBytesAndCaps) {
    const std::string twenty(20, 'x');
    std::string emoji25;
    // Each robot takes four bytes, so 25 of them are 100 bytes and the expected 20 are 80. A cap
    // counted in bytes would cut this case far too early.
    for (int i = 0; i < 25; ++i)
        emoji25 += "🤖";
    std::string emoji20;
    for (int i = 0; i < 20; ++i)
        emoji20 += "🤖";
    // A control character vanishes without a mark, while each byte that cannot be decoded becomes
    // its own U+FFFD (EF BF BD): C0 AF gives two, ED A0 80 gives three. Some literals are split
    // because a hex escape takes in every hex digit that follows, so \x85 directly before an a
    // would be read as one escape.
    struct Case {
        std::string raw, expected;
    } cases[] = {
        {"Ada", "Ada"},
        {"Ada\x01\n\tLo\x7Fve\r", "AdaLove"},
        {"Ad\xC2\x85"
         "a",
         "Ada"},  // C1 control (NEL)
        {"abc\xFF"
         "def",
         "abc\xEF\xBF\xBD"
         "def"},                                                   // stray byte
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"Zo\xC3", "Zo\xEF\xBF\xBD"},                              // cut-off sequence
        {twenty + "y", twenty},
        {emoji25, emoji20},  // counted in code points
        {std::string(5, '\0') + "Ann", "Ann"},
        {"%s%n{0}", "%s%n{0}"},  // kept literally
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileName::Sanitize(c.raw), c.expected) << c.raw;
}

TEST(ProfileNameTest, BlankNames) {
    // The escaped entries are a no-break space with an ideographic space, and a zero-width space:
    // nothing visible, though the strings are not empty.
    for (const char* blank : {"", "   ", "\xC2\xA0\xE3\x80\x80", "\xE2\x80\x8B", " \t "})
        EXPECT_TRUE(ProfileName::IsBlank(blank)) << blank;
    // A replacement character, or a bad byte that would turn into one, counts as something
    // visible.
    for (const char* name : {" a ", ".", "\xEF\xBF\xBD", "\xFF"})
        EXPECT_FALSE(ProfileName::IsBlank(name)) << name;
}

class PlayerProfileTest : public EngineFixture {
protected:
    // The static fields outlive a test, so a picture picked earlier would still be selected here
    // unless it is put back to 0.
    void SetUp() override {
        Prefs::Reset();
        SelectionRecord::Reset();
        PlayerProfile::idofpicture = 0;
        ContentRegistry::RegisterAll();
        EngineFixture::SetUp();
    }
    // Prefs are cleared after the engine is down, so anything written while it closes goes too.
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::Reset();
    }
    // Returns null when the manager object or its component is missing, so callers should assert
    // on it before use.
    PlayerProfile* Open() {
        SceneBuild build(scene());
        ProfileScene::Build(build);
        build.RunAll();
        Frames(2);
        GameObject* manager = GameObject::Find("ProfileManager");
        return manager ? manager->GetComponent<PlayerProfile>() : nullptr;
    }
    // Goes through the field's user input path, so the text is cleaned and passed on to NameText
    // as it would be for a real player.
    static void Type(PlayerProfile* p, const std::string& text) {
        p->NameonProfilePnl->SetTextFromUser(text);
    }
};

TEST_F(PlayerProfileTest, NewPlayerMustTypeANameBeforeCreate) {
    PlayerProfile* p = Open();
    ASSERT_NE(p, nullptr);
    // There is no finished profile to go back to yet. With kCheckForFirstTime stored as 1 the
    // close button does appear, as the close test shows.
    EXPECT_FALSE(p->closebtn->gameObject()->activeSelf());
    EXPECT_EQ(p->NameonProfilePnl->text(), "");
    EXPECT_FALSE(p->Createbtn->interactable);
    EXPECT_EQ(p->NameonScorepnl->text, "PlayerName");

    // The steps share one field and run in order, so the button has to switch off again after a
    // good name. Spaces around Bo do not make the name blank.
    struct Step {
        const char* typed;
        bool createOn;
    } steps[] = {
        {"   ", false}, {"Ada", true}, {"", false}, {"\xE3\x80\x80\xE2\x80\x8B", false}, {" Bo ", true}};
    for (const auto& s : steps) {
        Type(p, s.typed);
        Frames(1);
        EXPECT_EQ(p->Createbtn->interactable, s.createOn) << "'" << s.typed << "'";
    }
}

TEST_F(PlayerProfileTest, TypedNameIsCleanedAndCappedBeforeItIsStored) {
    PlayerProfile* p = Open();
    Type(p, "Ada\x07\nLovelace\xFF the First of Many");
    // The controls are dropped before the cap is applied: AdaLovelace is 11 code points, the
    // replacement character is the 12th, and " the Fir" adds 8 to reach 20.
    EXPECT_EQ(p->NameonProfilePnl->text(), "AdaLovelace\xEF\xBF\xBD the Fir");
    EXPECT_EQ(p->NameText, "AdaLovelace\xEF\xBF\xBD the Fir");
    Frames(1);
    ASSERT_TRUE(p->Createbtn->Click());
    EXPECT_EQ(Prefs::GetString(P::kName), "AdaLovelace\xEF\xBF\xBD the Fir");
}

TEST_F(PlayerProfileTest, CreateStoresProfileAndOpensMenuAfterFourSeconds) {
    // Set to 1 beforehand so that the 0 expected below can only come from Create clearing it.
    SelectionRecord::checkfromgunselection = 1;
    PlayerProfile* p = Open();
    const std::string here = engine->scenes().active().name();
    Type(p, "Ada");
    p->Picturebtn(3);
    EXPECT_EQ(PlayerProfile::idofpicture, 3);
    EXPECT_TRUE(p->HighlightSprite[3]->activeSelf());
    EXPECT_FALSE(p->HighlightSprite[0]->activeSelf());
    EXPECT_TRUE(p->Pictureofnamepnl[3]->activeSelf());
    Frames(1);
    ASSERT_TRUE(p->Createbtn->Click());

    EXPECT_EQ(Prefs::GetString(P::kName), "Ada");
    EXPECT_EQ(Prefs::GetInt(P::kPictureId), 3);
    EXPECT_EQ(Prefs::GetInt(P::kCheckForFirstTime), 1);
    EXPECT_EQ(SelectionRecord::checkfromgunselection, 0);
    EXPECT_TRUE(p->Pictureofscorepnl[3]->activeSelf());
    EXPECT_EQ(p->NameonScorepnl->text, "Ada");
    EXPECT_TRUE(p->LoadingDailog->activeSelf());

    // 3.9 seconds stays just short of the four-second delay; one more second makes 4.9, past it
    // with some room for the load.
    Seconds(3.9f);
    EXPECT_EQ(engine->scenes().active().name(), here);
    Seconds(1.0f);
    EXPECT_EQ(engine->scenes().active().name(), "Menu");
}

TEST_F(PlayerProfileTest, CloseWithoutCreateStoresNothing) {
    Prefs::SetInt(P::kCheckForFirstTime, 1);
    Prefs::SetInt(P::kPictureId, 2);
    Prefs::SetString(P::kName, "Zed");
    Prefs::SetInt(P::kCashReward, 1234);
    PlayerProfile* p = Open();
    EXPECT_TRUE(p->closebtn->gameObject()->activeSelf());
    EXPECT_EQ(p->NameonProfilePnl->text(), "Zed");
    EXPECT_EQ(p->Score->text, "1234");
    EXPECT_TRUE(p->Pictureofscorepnl[2]->activeSelf());

    p->Picturebtn(3);
    Type(p, "Someone Else");
    ASSERT_TRUE(p->closebtn->Click());
    // Longer than Create's delay, so a write or scene change that came late would have happened by
    // now.
    Seconds(5.0f);
    EXPECT_EQ(Prefs::GetInt(P::kPictureId), 2);
    EXPECT_EQ(Prefs::GetString(P::kName), "Zed");
}

TEST_F(PlayerProfileTest, OddStoredValuesAreReadBackSafely) {
    Prefs::SetInt(P::kCheckForFirstTime, 1);
    // Only the escape byte is a control, so [31m stays as plain text. Bad[31mName is 11 code
    // points, the marked bad byte is one more, and 8 of the 40 exclamation marks fill up the 20.
    Prefs::SetString(P::kName, std::string("Bad\x1B[31mName\xFE") + std::string(40, '!'));
    Prefs::SetInt(P::kPictureId, 99);
    PlayerProfile* p = Open();
    const std::string clean = "Bad[31mName\xEF\xBF\xBD!!!!!!!!";
    EXPECT_EQ(p->NameText, clean);
    EXPECT_EQ(p->NameonScorepnl->text, clean);
    EXPECT_EQ(p->NameonProfilePnl->text(), clean);
    EXPECT_EQ(PlayerProfile::idofpicture, 0);
    EXPECT_TRUE(p->Pictureofnamepnl[0]->activeSelf());
    // One below and one past the valid picture indexes: both picks must leave the current picture
    // alone.
    p->Picturebtn(-1);
    p->Picturebtn(ProfileScene::kAvatarCount);
    EXPECT_EQ(PlayerProfile::idofpicture, 0);

    // Create without editing stores the name as shown.
    Frames(1);
    ASSERT_TRUE(p->Createbtn->Click());
    EXPECT_EQ(Prefs::GetString(P::kName), clean);
    // The stored 99 is replaced by the picture actually shown, so Create also repairs an
    // out-of-range id.
    EXPECT_EQ(Prefs::GetInt(P::kPictureId), 0);
}

TEST_F(PlayerProfileTest, BlankStoredNameShowsTheDefaultAndCreateNeverStoresABlank) {
    Prefs::SetString(P::kName, " \t ");
    PlayerProfile* p = Open();
    EXPECT_EQ(p->NameonScorepnl->text, "PlayerName");
    // Writes NameText directly, past the field's cleaning, so the handler's own blank check is
    // what has to stop this.
    p->NameText = "   ";
    p->Createbtnfunctionality();  // called directly, past the dimmed button
    // The old value stays untouched, neither overwritten with the new blank nor replaced by the
    // default name.
    EXPECT_EQ(Prefs::GetString(P::kName), " \t ");
    EXPECT_FALSE(Prefs::HasKey(P::kCheckForFirstTime));
    EXPECT_FALSE(p->LoadingDailog->activeSelf());
}

}  // namespace
}  // namespace titan::test
