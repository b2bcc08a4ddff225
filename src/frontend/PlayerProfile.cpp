/*
 * Runs the profile screen, where the player types a name, picks a picture and saves both before
 * going to the menu. Start loads the stored values; EndEdit and Picturebtn then change only
 * NameText and idofpicture in memory. Createbtnfunctionality checks the name, writes everything in
 * one batch and leaves, while Closebtn leaves without storing. Both exits go through LoadMenu,
 * whose loading_ flag blocks a second exit during the wait before the scene load.
 */
#include "frontend/PlayerProfile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frontend/ProfileName.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"

namespace titan {

TITAN_DEFINE_COMPONENT(PlayerProfile)

namespace {
// idofpicture is static and keeps its value between screens, so a class-wide reset has to put it
// back to 0.
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { PlayerProfile::idofpicture = 0; }), true);
}  // namespace

void PlayerProfile::Bind(ClassBinder<PlayerProfile>& b) {
    b.StaticField("idofpicture", &PlayerProfile::idofpicture)
        .Field("NameText", &PlayerProfile::NameText)
        .Field("NameonProfilePnl", &PlayerProfile::NameonProfilePnl)
        .Field("NameonScorepnl", &PlayerProfile::NameonScorepnl)
        .Field("Score", &PlayerProfile::Score)
        .Field("totalreward", &PlayerProfile::totalreward)
        .Field("Createbtn", &PlayerProfile::Createbtn)
        .Field("closebtn", &PlayerProfile::closebtn)
        .Field("HighlightSprite", &PlayerProfile::HighlightSprite)
        .Field("Pictureofnamepnl", &PlayerProfile::Pictureofnamepnl)
        .Field("Pictureofscorepnl", &PlayerProfile::Pictureofscorepnl)
        .Field("clickSound", &PlayerProfile::clickSound)
        .Field("myAudio", &PlayerProfile::myAudio)
        .Field("LoadingDailog", &PlayerProfile::LoadingDailog)
        .Field("LoadingFiller", &PlayerProfile::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const PlayerProfile* p) { return p->asyncLevelLoad.valid(); })
        .Op("Text_Changed", &PlayerProfile::Text_Changed)
        .Op("EndEdit", &PlayerProfile::EndEdit)
        .Op("Picturebtn", &PlayerProfile::Picturebtn)
        .Op("Createbtnfunctionality", &PlayerProfile::Createbtnfunctionality)
        .Op("Closebtn", &PlayerProfile::Closebtn);
}

// The close button depends on a key that the first successful Create sets, so it is hidden until a
// profile has been stored.
void PlayerProfile::Start() {
    // A new player has to create a profile before going anywhere.
    if (closebtn) closebtn->gameObject()->SetActive(ProgressStore::IsSet(ProgressStore::kCheckForFirstTime));

    // The three lists share one index, so entry i must stand for the same picture in each. The id
    // is fitted to the length of Pictureofnamepnl, which the other two should match.
    idofpicture = ProgressStore::PictureId(static_cast<int>(Pictureofnamepnl.size()));
    ShowOnly(HighlightSprite, idofpicture);
    ShowOnly(Pictureofnamepnl, idofpicture);
    ShowOnly(Pictureofscorepnl, idofpicture);

    NameText = ProgressStore::PlayerName();
    if (NameonScorepnl) NameonScorepnl->text = NameText;
    // Only a name the player chose goes back into the input; a new player starts from empty.
    if (NameonProfilePnl && Prefs::HasKey(ProgressStore::kName)) NameonProfilePnl->SetText(NameText);

    totalreward = ProgressStore::Coins();
    if (Score) Score->text = std::to_string(totalreward);
    myAudio = GetComponent<AudioSource>();
}

// A missing input field counts as blank, which keeps the create button off.
bool PlayerProfile::InputBlank() const {
    return !NameonProfilePnl || ProfileName::IsBlank(NameonProfilePnl->text());
}

// Only ever switches the button off, which also catches input that is blank without an edit, such
// as the empty field of a new player. Switching it on is left to Text_Changed.
void PlayerProfile::Update() {
    if (Createbtn && InputBlank()) Createbtn->interactable = false;
}

void PlayerProfile::FixedUpdate() {
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

void PlayerProfile::Text_Changed() {
    if (Createbtn) Createbtn->interactable = !InputBlank();
}

// Create reads NameText, not the input field, so typed text counts only once this has run.
void PlayerProfile::EndEdit() {
    if (NameonProfilePnl) NameText = ProfileName::Sanitize(NameonProfilePnl->text());
}

// Changes the highlight and the picture by the name, but stores nothing. The score panel keeps the
// old picture until Create succeeds, and after Closebtn the next Start reads the stored id again.
// With five pictures, 0 to 4 are accepted; -1 or 5 is logged and ignored.
void PlayerProfile::Picturebtn(int btnid) {
    PlayClick();
    if (btnid < 0 || btnid >= static_cast<int>(Pictureofnamepnl.size())) {
        Log::Info("Picturebtn: no picture " + std::to_string(btnid));
        return;
    }
    idofpicture = btnid;
    ShowOnly(HighlightSprite, btnid);
    ShowOnly(Pictureofnamepnl, btnid);
}

// Stores first and updates the score panel afterwards, so that panel never shows a profile that
// failed to store. A blank name or a failed store returns before LoadMenu, and loading_ stays
// false, so the player can try again.
void PlayerProfile::Createbtnfunctionality() {
    if (loading_) return;
    PlayClick();
    // The button is off for a blank name; a call from elsewhere must not store one either.
    const std::string name = ProfileName::Sanitize(NameText);
    if (ProfileName::IsBlank(name)) {
        Log::Info("Create: the name is blank; nothing stored");
        return;
    }
    NameText = name;
    // Picture, name and first-time mark are written as one batch with a single result to test. The
    // mark is what lets Start show the close button on later visits.
    const bool stored = Prefs::Store().Batch([&] {
        Prefs::SetInt(ProgressStore::kPictureId, idofpicture);
        Prefs::SetString(ProgressStore::kName, NameText);
        if (!ProgressStore::IsSet(ProgressStore::kCheckForFirstTime))
            Prefs::SetInt(ProgressStore::kCheckForFirstTime, 1);
    });
    if (!stored) {
        Log::Info("Create: the profile could not be stored");
        return;
    }
    ShowOnly(Pictureofscorepnl, idofpicture);
    if (NameonScorepnl) NameonScorepnl->text = NameText;
    PlayClick();
    // Any value but 1 makes the menu open on its main panel instead of the character panel.
    // Closebtn leaves the flag as it was.
    SelectionRecord::checkfromgunselection = 0;
    LoadMenu();
}

void PlayerProfile::Closebtn() {
    if (loading_) return;
    PlayClick();
    LoadMenu();
}

// loading_ goes up before the sequence starts, because the wait leaves time for another press on
// Create or Close.
void PlayerProfile::LoadMenu() {
    loading_ = true;
    if (LoadingDailog) LoadingDailog->SetActive(true);
    Time::SetTimeScale(1.0f);
    StartSequence(LoadAfterWait(std::string(SceneNames::kMenu)));
}

void PlayerProfile::PlayClick() {
    if (myAudio && clickSound) myAudio->PlayOneShot(clickSound);
}

// An index outside the list hides all entries: with three entries, 3 or -1 matches none. Null
// entries are skipped but keep their place in the numbering.
void PlayerProfile::ShowOnly(const std::vector<Ref<GameObject>>& list, int index) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(static_cast<int>(i) == index);
}

// The handle is assigned only after the wait, so the dialog shows at once but FixedUpdate has no
// progress to draw until then. The name is taken by value because it must survive that wait.
Sequence PlayerProfile::LoadAfterWait(std::string scene) {
    co_await Wait(kLoadWait);
    // An unknown scene gives an invalid handle and the screen stays as it is.
    asyncLevelLoad = SceneManager::LoadSceneAsync(scene);
}

}  // namespace titan
