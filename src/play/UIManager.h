#pragma once

#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class AudioSource;
class Text;

// The level HUD: name, picture and coins, the landing instructions, pause, the results sequence
// and leaving the level. Coins are written to the store the moment they are paid.
class UIManager : public Component {
    TITAN_COMPONENT(UIManager, Component)

public:
    static void Bind(ClassBinder<UIManager>& b);

    static inline Ref<UIManager> instance;
    static void ResetClassWide();

    static constexpr int kPauseAdPlacement = 2;
    static constexpr int kWonAdPlacement = 3;
    static constexpr int kLostAdPlacement = 4;
    static constexpr int kCareerBonus = 300;
    static constexpr int kScorpianBonus = 500;
    static constexpr float kRewardTextSeconds = 1.5f;
    static constexpr float kLoadingWait = 4.0f;

    Ref<Text> Killstxt;
    Ref<Text> Killstxtlevelfailed;
    Ref<Text> Scoreearned;
    Ref<Text> Scoreearnedlevelfailed;
    Ref<GameObject> pauseScreen;
    Ref<GameObject> gameWinScreen;
    Ref<GameObject> landingInstrutionPanel;
    Ref<GameObject> gameLoseScreen;
    Ref<GameObject> GamePlay_Bg;
    Ref<GameObject> win_Sound;
    Ref<GameObject> lose_Sound;
    std::string clickSound = "click";
    Ref<GameObject> pullCrossHair;
    Ref<GameObject> zoomButton;
    Ref<GameObject> HealthBarCreeper;
    Ref<GameObject> HealthBarCareer;
    Ref<GameObject> HealthCreeper;
    int currentPoints = 0;
    Ref<GameObject> inGameRewardTxt;
    Ref<Text> InGamePoints;
    Ref<Text> Name;
    std::vector<Ref<GameObject>> Pictureofscorepnl;
    Ref<GameObject> btnMeleeSwitcher;
    Ref<GameObject> btnFire;
    bool resultStatus = false;
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    AsyncOperation asyncLevelLoad;
    int idofpicture = 0;

    void Awake() override;
    void Update() override;

    void landingInstuctionOk();
    void OnPause();
    void OnResume();
    // The results sequence: after `timeDelay` seconds of game time, the won (status 1) or lost
    // screen. Started on the level controller, which outlives any HUD panel.
    Sequence GameOverUI(int status, float timeDelay);
    void OnRestart();
    void GoToMainMenu();
    void NextLevel();
    void GenericClickSoundMethod();
    void AddToReward(int enemyPoints);
    void DisableReawrdTxt();
    void UnlockNextLevel();

private:
    // Scripts and buttons reach the results sequence with (status, delay) in one argument.
    void StartGameOverUI(Vector2 statusAndDelay);
    void Click();
    void StartLoading(std::string scene);
    static void MuteAll(bool mute);
    static void Unmute(const Ref<GameObject>& holder);
    void HideLevelHud();
};

}  // namespace titan
