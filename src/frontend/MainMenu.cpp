/*
 * Runs the main menu: Start fills the panels from stored progress, and the bound button handlers
 * then swap panels, play sounds, open web pages, quit, or load the profile scene. Handlers reach
 * scene objects through SetShown, Play and SetCanvasMode, which skip references that are not set,
 * so a scene may leave some of them empty. Opening the profile starts a sequence that writes its
 * load handle into asyncLevelLoad, and FixedUpdate turns that handle into progress on the filler.
 * Start must have run before clicks can be heard from the object's own audio source.
 */
#include "frontend/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MainMenu)

namespace {
// Registered during static initialisation, before any menu exists. The static reference outlives a
// single menu object, so a class-wide reset needs this callback to empty it.
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register([] { MainMenu::intance = nullptr; });
    return true;
}();
}  // namespace

// The strings are the names by which fields and operations are looked up, so renaming a member
// must leave its string alone. Case matters: "exit", "yes" and "no" are different operations from
// "Exit", "Yes" and "No". asyncLevelLoad is exposed only as whether a load handle exists.
void MainMenu::Bind(ClassBinder<MainMenu>& b) {
    b.StaticField("intance", &MainMenu::intance)
        .Field("MainMenupnl", &MainMenu::MainMenupnl)
        .Field("characterselectionpnl", &MainMenu::characterselectionpnl)
        .Field("rewardstore", &MainMenu::rewardstore)
        .Field("Exitpnl", &MainMenu::Exitpnl)
        .Field("buttons", &MainMenu::buttons)
        .Field("moreGamesPanel", &MainMenu::moreGamesPanel)
        .Field("Name", &MainMenu::Name)
        .Field("Score", &MainMenu::Score)
        .Field("totalreward", &MainMenu::totalreward)
        .Field("Pictureofscorepnl", &MainMenu::Pictureofscorepnl)
        .Field("idofpicture", &MainMenu::idofpicture)
        .Field("Canvas_", &MainMenu::Canvas_)
        .Field("clickSound", &MainMenu::clickSound)
        .Field("StartSound", &MainMenu::StartSound)
        .Field("myAudio", &MainMenu::myAudio)
        .Field("LoadingDailog", &MainMenu::LoadingDailog)
        .Field("LoadingFiller", &MainMenu::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const MainMenu* m) { return m->asyncLevelLoad.valid(); })
        .Op("PlayButton", &MainMenu::PlayButton)
        .Op("profilemenu", &MainMenu::profilemenu)
        .Op("exit", &MainMenu::exit)
        .Op("yes", &MainMenu::yes)
        .Op("no", &MainMenu::no)
        .Op("Exit", &MainMenu::Exit)
        .Op("Yes", &MainMenu::Yes)
        .Op("No", &MainMenu::No)
        .Op("rewardstorebtn", &MainMenu::rewardstorebtn)
        .Op("rewardstoreclosebtn", &MainMenu::rewardstoreclosebtn)
        .Op("backMoreGames", &MainMenu::backMoreGames)
        .Op("MoreGamesButton", &MainMenu::MoreGamesButton)
        .Op("RateUsButton", &MainMenu::RateUsButton)
        .Op("GameLink", &MainMenu::GameLink);
}

void MainMenu::Start() {
    // With the flag at 1 the menu opens directly on the character panel. The flag is read but not
    // cleared here; creating a profile sets it back to 0.
    if (SelectionRecord::checkfromgunselection == 1) {
        SetShown(characterselectionpnl, true);
        SetShown(MainMenupnl, false);
    }
    if (Name) Name->text = ProgressStore::PlayerName();
    // The key is written as soon as the panel is shown, not when the player closes it, so quitting
    // with the panel open still counts as having seen it.
    if (!ProgressStore::IsOwned(ProgressStore::kRewardCount)) {
        SetShown(rewardstore, true);
        Prefs::SetInt(ProgressStore::kRewardCount, 1);
    }
    // The list size is passed in so the stored id can be judged against the pictures this scene
    // has. Below, only the upper bound is tested, which relies on PictureId returning zero or
    // more. With an empty list, id 0 fails 0 < 0 and no picture is shown.
    idofpicture = ProgressStore::PictureId(static_cast<int>(Pictureofscorepnl.size()));
    for (auto& p : Pictureofscorepnl)
        SetShown(p, false);
    if (idofpicture < static_cast<int>(Pictureofscorepnl.size()))
        SetShown(Pictureofscorepnl[idofpicture], true);
    totalreward = ProgressStore::Coins();
    if (Score) Score->text = std::to_string(totalreward);
    intance = Ref<MainMenu>(this);
    // The time scale is global and may still hold another scene's value, so the menu sets normal
    // speed itself.
    Time::SetTimeScale(1.0f);
    myAudio = Ref<AudioSource>(GetComponent<AudioSource>());
    Advertising::ShowBanner(0);
    Analytics::ProgressionEvent(ProgressionStatus::Start, "Menu");
    Application::SetKeepScreenAwake(true);
}

// The handle stays invalid until the sequence from profilemenu stores one, so no progress is drawn
// before that.
void MainMenu::FixedUpdate() {
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

// Loads no scene: the character panel is in this same scene and simply replaces the main one. The
// panels are swapped before the advert is requested, and the request is made on mobile platforms
// only.
void MainMenu::PlayButton() {
    Play(clickSound);
    Play(StartSound);
    SetShown(characterselectionpnl, true);
    SetShown(MainMenupnl, false);
    if (Application::isMobilePlatform()) Advertising::ShowInterstitial(0);
}

void MainMenu::profilemenu() {
    Play(clickSound);
    Play(StartSound);
    SetCanvasMode(true);
    SetShown(LoadingDailog, true);
    // The sequence receives the address of the member, so the handle it stores is the very one
    // FixedUpdate polls.
    StartSequence(
        SceneLoading::Load(std::string(SceneNames::kProfile), kLoadingWait, false, &asyncLevelLoad));
}

// exit, yes and no work on Exitpnl, a confirmation panel shown over the menu; no hides it again.
void MainMenu::exit() {
    Play(clickSound);
    SetShown(Exitpnl, true);
}

void MainMenu::yes() {
    Play(clickSound);
    Application::Quit();
}

void MainMenu::no() {
    Play(clickSound);
    SetShown(Exitpnl, false);
}

// Exit, Yes and No are the second set: Exit hides the buttons group and No brings it back, without
// touching Exitpnl.
void MainMenu::Exit() {
    Play(clickSound);
    SetShown(buttons, false);
}

void MainMenu::Yes() {
    Play(clickSound);
    Application::Quit();
}

void MainMenu::No() {
    Play(clickSound);
    SetShown(buttons, true);
}

void MainMenu::rewardstorebtn() {
    Play(clickSound);
    SetShown(rewardstore, true);
}

// Sets camera mode whatever mode the canvas was in; rewardstorebtn does not change the mode.
void MainMenu::rewardstoreclosebtn() {
    Play(clickSound);
    SetCanvasMode(false);
    SetShown(rewardstore, false);
}

void MainMenu::backMoreGames() {
    SetCanvasMode(false);
    SetShown(moreGamesPanel, false);
}

void MainMenu::MoreGamesButton() {
    Play(clickSound);
    Application::OpenURL(kMoreGamesUrl);
}

void MainMenu::RateUsButton() {
    Play(clickSound);
    Application::OpenURL(kGamePageUrl);
}

void MainMenu::GameLink(std::string url) {
    Application::OpenURL(url);
}

// An empty clip name means silence. Both clip names are empty by default, so a button makes no
// sound until the scene fills them in.
void MainMenu::Play(const std::string& clip) {
    if (myAudio && !clip.empty()) myAudio->PlayOneShot(std::string_view(clip));
}

// True draws the canvas over the whole screen, false draws it through a camera. profilemenu picks
// overlay before showing the loading dialog; the two panel-closing handlers go back to camera.
void MainMenu::SetCanvasMode(bool overlay) {
    if (Canvas_)
        Canvas_->renderMode = overlay ? RenderMode::ScreenSpaceOverlay : RenderMode::ScreenSpaceCamera;
}

void MainMenu::SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace titan
