/*
 * Declares the menu component, whose public fields are the scene references and sound names that
 * the binder fills by name, and whose public methods are the button operations.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace titan {

// Used here only as Ref arguments, so declarations are enough; the source file includes the full
// headers.
class AudioSource;
class Canvas;
class Text;

// The main menu of the "Menu" scene: the player's name, picture and coins, Play into the robot
// panel, the profile, the daily reward panel, leaving the game and the store pages.
class MainMenu : public Component {
    TITAN_COMPONENT(MainMenu, Component)

public:
    static void Bind(ClassBinder<MainMenu>& b);

    static constexpr std::string_view kGamePageUrl = "https://store.titanstreets.example/apps/titan-streets";
    static constexpr std::string_view kMoreGamesUrl =
        "https://store.titanstreets.example/developer/small-studio";
    // Passed to SceneLoading::Load as the wait when the profile scene is opened.
    static constexpr float kLoadingWait = 4.0f;

    // Set at the end of Start, so it is null until a menu has started, and the latest menu to
    // start replaces an earlier one.
    static inline Ref<MainMenu> intance;

    Ref<GameObject> MainMenupnl;
    Ref<GameObject> characterselectionpnl;
    Ref<GameObject> rewardstore;
    Ref<GameObject> Exitpnl;
    Ref<GameObject> buttons;
    Ref<GameObject> moreGamesPanel;
    Ref<Text> Name;
    Ref<Text> Score;
    // A copy of the stored coins taken in Start; later changes to the store do not reach it or the
    // Score text.
    int totalreward = 0;
    std::vector<Ref<GameObject>> Pictureofscorepnl;
    // Index into Pictureofscorepnl, read from the store in Start.
    int idofpicture = 0;
    Ref<Canvas> Canvas_;
    std::string clickSound;
    std::string StartSound;
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    // Written by the loading sequence and polled by FixedUpdate.
    AsyncOperation asyncLevelLoad;

    void Start() override;
    void FixedUpdate() override;

    void PlayButton();
    void profilemenu();
    void exit();
    void yes();
    void no();
    void Exit();
    void Yes();
    void No();
    void rewardstorebtn();
    void rewardstoreclosebtn();
    void backMoreGames();
    void MoreGamesButton();
    void RateUsButton();
    void GameLink(std::string url);

private:
    void Play(const std::string& clip);
    void SetCanvasMode(bool overlay);
    static void SetShown(const Ref<GameObject>& object, bool shown);
};

}  // namespace titan
