/*
 * Runs the level's HUD and the screens over it: landing instructions, pause, results and the way
 * out to another scene. Awake fills the HUD from ProgressStore and publishes instance; play then
 * pays coins through AddToReward and ends the level through GameOverUI, which waits, shows one
 * result and stops game time. The buttons that leave meet in StartLoading, and Update draws that
 * load's progress. Some visible pieces belong to GameManager; methods that touch them look it up
 * on use and skip that part when there is none.
 */
#include "play/UIManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/KillGoals.h"

namespace titan {

TITAN_DEFINE_COMPONENT(UIManager)

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(UIManager::ResetClassWide);
    return true;
}();

// Pieces that are not wired up are passed over, so callers need no null checks of their own.
void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// For a component it is the owning object that is switched. A Ref to a GameObject still takes the
// plain overload above, since a non-template wins when both match equally well.
template <class T>
void SetActive(const Ref<T>& graphic, bool active) {
    if (graphic) graphic->gameObject()->SetActive(active);
}
}  // namespace

void UIManager::Bind(ClassBinder<UIManager>& b) {
    using U = UIManager;
    b.StaticField("instance", &U::instance)
        .Field("Killstxt", &U::Killstxt)
        .Field("Killstxtlevelfailed", &U::Killstxtlevelfailed)
        .Field("Scoreearned", &U::Scoreearned)
        .Field("Scoreearnedlevelfailed", &U::Scoreearnedlevelfailed)
        .Field("pauseScreen", &U::pauseScreen)
        .Field("gameWinScreen", &U::gameWinScreen)
        .Field("landingInstrutionPanel", &U::landingInstrutionPanel)
        .Field("gameLoseScreen", &U::gameLoseScreen)
        .Field("GamePlay_Bg", &U::GamePlay_Bg)
        .Field("win_Sound", &U::win_Sound)
        .Field("lose_Sound", &U::lose_Sound)
        .Field("clickSound", &U::clickSound)
        .Field("pullCrossHair", &U::pullCrossHair)
        .Field("zoomButton", &U::zoomButton)
        .Field("HealthBarCreeper", &U::HealthBarCreeper)
        .Field("HealthBarCareer", &U::HealthBarCareer)
        .Field("HealthCreeper", &U::HealthCreeper)
        .Field("currentPoints", &U::currentPoints)
        .Field("inGameRewardTxt", &U::inGameRewardTxt)
        .Field("InGamePoints", &U::InGamePoints)
        .Field("Name", &U::Name)
        .Field("Pictureofscorepnl", &U::Pictureofscorepnl)
        .Field("btnMeleeSwitcher", &U::btnMeleeSwitcher)
        .Field("btnFire", &U::btnFire)
        .Field("resultStatus", &U::resultStatus)
        .Field("myAudio", &U::myAudio)
        .Field("LoadingDailog", &U::LoadingDailog)
        .Field("LoadingFiller", &U::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const U* u) { return u->asyncLevelLoad.progress(); })
        .Field("idofpicture", &U::idofpicture)
        .Op("landingInstuctionOk", &U::landingInstuctionOk)
        .Op("OnPause", &U::OnPause)
        .Op("OnResume", &U::OnResume)
        .Op("GameOverUI", &U::StartGameOverUI)
        .Op("OnRestart", &U::OnRestart)
        .Op("GoToMainMenu", &U::GoToMainMenu)
        .Op("NextLevel", &U::NextLevel)
        .Op("GenericClickSoundMethod", &U::GenericClickSoundMethod)
        .Op("AddToReward", &U::AddToReward)
        .Op("DisableReawrdTxt", &U::DisableReawrdTxt)
        .Op("UnlockNextLevel", &U::UnlockNextLevel);
}

void UIManager::ResetClassWide() {
    instance = nullptr;
}

void UIManager::Awake() {
    // Coins earned in this level, which start at 0; InGamePoints below shows the stored purse
    // instead.
    currentPoints = 0;
    instance = Ref<UIManager>(this);
    myAudio = Ref<AudioSource>(GetComponent<AudioSource>());
    SetText(InGamePoints, std::to_string(ProgressStore::Coins()));
    // Read once here, never per frame: the name is cleaned and bounded by the store's reader.
    SetText(Name, ProgressStore::PlayerName());
    // A stored index this HUD has no picture for shows the first picture rather than none.
    idofpicture = ProgressStore::PictureId(static_cast<int>(Pictureofscorepnl.size()));
    // All are hidden first, so exactly one shows whichever were active in the scene. The check for
    // an empty list matters because even index 0 would then be out of range.
    for (const Ref<GameObject>& picture : Pictureofscorepnl)
        SetActive(picture, false);
    if (!Pictureofscorepnl.empty()) SetActive(Pictureofscorepnl[static_cast<size_t>(idofpicture)], true);
}

void UIManager::Update() {
    // Every frame, not every physics step: the results screens stop game time.
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

// [SECTION] Landing and pause

void UIManager::landingInstuctionOk() {
    GameManager* gm = GameManager::instance.get();
    const int mode = GameManager::SelectedMode();
    if (mode == KillGoals::kCreeperMode) {
        if (gm) gm->iscreeperrobot = true;
        SetActive(HealthBarCreeper, true);
        SetActive(HealthCreeper, true);
        SetActive(HealthBarCareer, false);
        Click();
        SetActive(landingInstrutionPanel, false);
        // The panel has closed by now even without a GameManager; everything below needs one.
        if (!gm) return;
        // This object carries the countdown, so its time starts here and does not run while the
        // player reads the instructions.
        SetActive(gm->Timecreeper, true);
        gm->Activeplayerset();
        for (const Ref<GameObject>& o : gm->Objtoenableforcreeper)
            SetActive(o, true);
        gm->CreeperLevelStart();
        return;
    }
    SetActive(HealthBarCreeper, false);
    SetActive(HealthCreeper, false);
    SetActive(HealthBarCareer, true);
    Click();
    SetActive(landingInstrutionPanel, false);
    // Only career levels 1 to 4 set the player up at this point; level 5 and the other modes
    // finish without it.
    if (mode == KillGoals::kCareerMode && gm && gm->levelNo >= 1 && gm->levelNo <= 4) gm->Activeplayerset();
}

void UIManager::OnPause() {
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        if (GameManager::SelectedMode() == KillGoals::kCreeperMode) SetActive(gm->healthbarCreeper, false);
        SetActive(gm->Levelno, false);
        SetActive(gm->Enemycounttxt, false);
        SetActive(gm->Totalenemy, false);
        SetActive(gm->Coinimagetop, false);
    }
    Click();
    // Silences all sources first and then opens only the one on GamePlay_Bg. In the other order
    // the pause sound would be muted as well.
    MuteAll(true);
    SetActive(GamePlay_Bg, true);
    Unmute(GamePlay_Bg);
    Time::SetTimeScale(0.0f);
    SetActive(pauseScreen, true);
    if (Application::isMobilePlatform()) Advertising::ShowInterstitial(kPauseAdPlacement);
}

void UIManager::OnResume() {
    Time::SetTimeScale(1.0f);
    if (GameManager* gm = GameManager::instance.get()) {
        if (GameManager::SelectedMode() == KillGoals::kCreeperMode) SetActive(gm->healthbarCreeper, true);
        SetActive(gm->Levelno, true);
        SetActive(gm->Enemycounttxt, true);
        // Scorpian levels show their points target in its place from the start: "/ 0" over it would
        // hide the target.
        if (GameManager::SelectedMode() != KillGoals::kScorpianMode) SetActive(gm->Totalenemy, true);
        SetActive(gm->Coinimagetop, true);
    }
    // Must come before the click, because myAudio is among the sources muted by the pause.
    MuteAll(false);
    Click();
    SetActive(pauseScreen, false);
}

// [SECTION] Results

void UIManager::StartGameOverUI(Vector2 statusAndDelay) {
    // One vector carries both arguments: (1, 2) shows the win after 2 seconds. The cast drops
    // fractions, so an x of 0.5 counts as lost.
    StartSequence(GameOverUI(static_cast<int>(statusAndDelay.x), statusAndDelay.y));
}

Sequence UIManager::GameOverUI(int status, float timeDelay) {
    // Set before the wait, so that the Creeper countdown sees a pending win and does not start a
    // loss of its own.
    resultStatus = status != 0;
    // Each sequence shows its own outcome: a later one (a death just after the winning kill) must
    // not turn an earlier win into a loss while it waits.
    const bool won = status != 0;
    co_await Wait(timeDelay);
    resultStatus = won;
    // Looked up after the wait, so the kill count includes kills made during it.
    GameManager* gm = GameManager::instance.get();
    const int kills = gm ? gm->enemyCount : 0;
    const int level = gm ? gm->levelNo : GameManager::SelectedLevel();
    const int mode = GameManager::SelectedMode();
    if (resultStatus) {
        // The order matters: this also mutes the win sound, which is switched on next and unmuted
        // by name further down.
        MuteAll(true);
        SetActive(win_Sound, true);
        SetText(Killstxt, std::to_string(kills));
        // Added before Scoreearned is written, so the number on the screen includes the bonus.
        // Creeper mode adds none.
        if (mode == KillGoals::kCareerMode)
            currentPoints = ProgressStore::CoinsPlus(currentPoints, kCareerBonus);
        if (mode == KillGoals::kScorpianMode)
            currentPoints = ProgressStore::CoinsPlus(currentPoints, kScorpianBonus);
        SetText(Scoreearned, std::to_string(currentPoints));
        Unmute(win_Sound);
        SetActive(gameWinScreen, true);
        // Only the winning branch records completion; a loss leaves the stored progress alone.
        UnlockNextLevel();
        Analytics::ProgressionEvent("start", GameManager::AnalyticsText(level, " Completed"));
        if (Application::isMobilePlatform()) Advertising::ShowInterstitial(kWonAdPlacement);
    } else {
        SetText(Killstxtlevelfailed, std::to_string(kills));
        SetText(Scoreearnedlevelfailed, std::to_string(currentPoints));
        MuteAll(true);
        SetActive(lose_Sound, true);
        Unmute(lose_Sound);
        SetActive(gameLoseScreen, true);
        Analytics::ProgressionEvent("start", GameManager::AnalyticsText(level, " Failed"));
        if (Application::isMobilePlatform()) Advertising::ShowInterstitial(kLostAdPlacement);
    }
    // Both outcomes end alike, with game time stopped once the result is up.
    Time::SetTimeScale(0.0f);
    HideLevelHud();
}

void UIManager::HideLevelHud() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    SetActive(gm->Totalenemy, false);
    SetActive(gm->Enemycounttxt, false);
    SetActive(gm->Levelno, false);
    // Hidden whatever the mode, unlike in OnPause; for a bar that is already off this changes
    // nothing.
    SetActive(gm->healthbarCreeper, false);
    SetActive(gm->Coinimagetop, false);
}

// [SECTION] Coins and completion

void UIManager::AddToReward(int enemyPoints) {
    // Both saturate: a purse at the cap or a huge editor value must not wrap the coins negative.
    currentPoints = ProgressStore::CoinsPlus(currentPoints, enemyPoints);
    // Two sums grow side by side: with 40 earned in the level and 500 in the purse, a kill worth
    // 20 makes them 60 and 520.
    const int total = ProgressStore::AddCoins(enemyPoints);
    SetText(InGamePoints, std::to_string(total));
    if (inGameRewardTxt) {
        // The true includes inactive children, as the reward object is hidden between rewards. The
        // text is set before the object is shown, so the previous amount does not flash up.
        if (auto* text = inGameRewardTxt->GetComponentInChildren<Text>(true))
            text->text = "+ " + std::to_string(enemyPoints);
        inGameRewardTxt->SetActive(true);
    }
    // Here the points earned so far are the progress towards the target, so that text follows each
    // reward.
    if (GameManager::SelectedMode() == KillGoals::kScorpianMode)
        if (GameManager* gm = GameManager::instance.get())
            SetText(gm->pointstowin, std::to_string(currentPoints));
    // The method is named by a string, spelled as in Bind; rename them together.
    Invoke("DisableReawrdTxt", kRewardTextSeconds);
}

void UIManager::DisableReawrdTxt() {
    SetActive(inGameRewardTxt, false);
}

void UIManager::UnlockNextLevel() {
    // Writes down the selected mode and level as completed, not the number of the level after it.
    ProgressStore::WriteCompletion(GameManager::SelectedMode(), GameManager::SelectedLevel());
}

// [SECTION] Leaving the level

void UIManager::OnRestart() {
    Click();
    SetActive(LoadingDailog, true);
    StartLoading(std::string(SceneNames::kGamePlay));
}

void UIManager::GoToMainMenu() {
    Click();
    SetActive(LoadingDailog, true);
    // The record is static and outlives the scene change, so it is cleared before the menu loads.
    SelectionRecord::checkfromgunselection = 0;
    StartLoading(std::string(SceneNames::kMenu));
}

void UIManager::NextLevel() {
    Click();
    SetActive(LoadingDailog, true);
    LevelSelectionManager* list = LevelSelectionManager::instance.get();
    // The list's number comes first, since that is the one raised below for the next scene.
    const int level = list ? list->selectedLevelNumber : GameManager::SelectedLevel();
    if (!list && level < KillGoals::kLastLevel) {
        // Opened without the level list (a test run): keep a record that carries the next level.
        GameObject* holder = gameObject()->scene()->CreateObject("LevelSelectionManager");
        list = holder->AddComponent<LevelSelectionManager>();
        // Switched off, so it serves only to carry the level number.
        list->SetEnabled(false);
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        // Without this the holder would be destroyed with the present scene and the raised number
        // lost.
        GameObject::DontDestroyOnLoad(holder);
    }
    // After the last level there is none to raise to: back to the mode's level list.
    if (level >= KillGoals::kLastLevel) {
        StartLoading(std::string(SceneNames::kLevelSelection));
        return;
    }
    // Raised before the load starts and only below the last level, so the number cannot pass
    // kLastLevel: level 4 becomes 5 and the gameplay scene is loaded again.
    if (list) list->selectedLevelNumber = level + 1;
    StartLoading(std::string(SceneNames::kGamePlay));
}

void UIManager::StartLoading(std::string scene) {
    // The load reports through asyncLevelLoad, whose address it is given; once that is valid,
    // Update moves the filler from it.
    StartSequence(SceneLoading::Load(std::move(scene), kLoadingWait, true, &asyncLevelLoad));
}

void UIManager::GenericClickSoundMethod() {
    Click();
}

void UIManager::Click() {
    // Silent when the object has no AudioSource or no click sound is set.
    if (myAudio && !clickSound.empty()) myAudio->PlayOneShot(clickSound);
}

void UIManager::MuteAll(bool mute) {
    // The true takes in sources on inactive objects, so result sounds are muted before they are
    // switched on. Earlier mute flags are overwritten, not remembered.
    for (AudioSource* source : Objects::FindObjectsOfType<AudioSource>(true))
        source->mute = mute;
}

// Opens one source again after MuteAll; a missing holder or a holder without an AudioSource is
// passed over.
void UIManager::Unmute(const Ref<GameObject>& holder) {
    if (holder)
        if (auto* source = holder->GetComponent<AudioSource>()) source->mute = false;
}

}  // namespace titan
