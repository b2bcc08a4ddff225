#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "play/Tuning.h"

namespace titan {

class AudioSource;
class CharacterHealth;
class CreeperRobotActive;
class Image;
class LevelStats;
class LevelStatsscorpian;
class LookPad;
class Minimap;
class Slider;
class Text;
class Texture2D;
class UIManager;

// The level controller: builds the chosen level of the chosen mode when the scene starts, counts
// kills against the level's goal, holds the robot's vitality and ends the level through the HUD
// controller's results sequence. Sits on one object with UIManager.
class GameManager : public Component {
    TITAN_COMPONENT(GameManager, Component)

public:
    static void Bind(ClassBinder<GameManager>& b);

    static inline Ref<GameManager> instance;
    static void ResetClassWide();

    static constexpr float kGameOverDelay = 2.0f;
    static constexpr float kResultDelay = 2.0f;
    static constexpr float kTypingStep = 0.05f;
    static constexpr float kTypingPause = 0.5f;
    static constexpr float kAmbulancePeriod = 70.0f;
    static constexpr float kPolicePeriod = 50.0f;
    static constexpr int kRandomStartPoints = 20;
    static constexpr float kConversionSeconds = 1.0f;  // the transformation bodies' animation
    static constexpr const char* kTransformState = "Transform";

    int temp = 0;
    std::vector<Ref<GameObject>> Objtoenableforcreeper;
    Ref<GameObject> Canvasforcreeperlevel;
    std::string Clicksound = "click";
    Ref<GameObject> Timecreeper;
    Ref<Text> pointstowin;
    Ref<AudioSource> instructionSound;
    Ref<GameObject> okbtn;
    Ref<GameObject> EnemySpawnercareermode;
    Ref<GameObject> EnemySpawnerScorpianmode;
    Ref<GameObject> careermodelvls;
    Ref<GameObject> scorpianmodelvls;
    std::vector<Color> level1powerunlockimg;  // tint of the power picture, per Career level
    Ref<UIManager> uiManRef;
    Ref<GameObject> particlefordead;
    Ref<GameObject> particlefordead1;
    Ref<AudioSource> audioforgun;
    Ref<GameObject> ParentofCreeperlevel;
    Ref<GameObject> Coinimagetop;
    Ref<Image> healthImgCreeper;
    Ref<GameObject> healthbarCreeper;
    Ref<Image> healthImgCreeperScorpio;
    Ref<GameObject> healthbarCreeperScorpio;
    Ref<GameObject> CanvasforskipBtn;
    Ref<GameObject> Transformationbtn;
    Ref<Text> Totalenemy;
    Ref<Text> Enemycounttxt;
    Ref<Text> Levelno;
    int levelNo = 0;
    bool iscreeperrobot = false;
    Ref<GameObject> MaineCamera;
    Ref<GameObject> AIObj;
    Ref<GameObject> LandinginsCanvas;
    Ref<GameObject> CF2Canvas1;
    Ref<Minimap> miniMap;
    Ref<GameObject> HealthRobot;
    Ref<GameObject> Healthscorpio;
    Ref<GameObject> bodyMatRobot;
    Ref<GameObject> bodyMatScorp;
    Ref<GameObject> transScorpBody;
    Ref<GameObject> transRobotBody;
    std::vector<std::shared_ptr<Texture2D>> bodyMatRobotTex;  // three main, then three secondary
    std::vector<std::shared_ptr<Texture2D>> bodyMatScorpTex;
    std::vector<Ref<Transform>> CityPositions;
    std::vector<std::string> CityCreeperLevels;  // template names, index = level - 1
    std::vector<Ref<GameObject>> CityLevelsCreeperInstruction;
    std::vector<Ref<Transform>> CameraPositions;
    Ref<LevelStats> levelStatsRef;
    Ref<LevelStatsscorpian> levelStatsRef1;
    Ref<CreeperRobotActive> levelStatsRef2;
    std::vector<Ref<GameObject>> levelObjectives;
    int player_num = 0;
    std::vector<std::string> transformAudio;  // clip per switch direction, index = player_num
    bool isTransforming = false;
    Ref<GameObject> transformAnim;
    Ref<GameObject> transformAnim1;
    Ref<AudioSource> myAudio;
    Ref<GameObject> activePlayer;
    Ref<GameObject> instantiatedgameobject;
    Ref<GameObject> instantiatedcamera;
    Ref<GameObject> crocPlayer;
    Ref<GameObject> PlayerRobot;
    Ref<GameObject> robotCam;
    Ref<GameObject> robotControl;
    Ref<GameObject> scorpianControl;
    Ref<GameObject> joyStick;
    float playerHealth = Tuning::Get().vitality.fullHealth;
    bool gameOver = false;
    bool deadOnce = true;
    Ref<Slider> senSlider;
    Ref<LookPad> trackPad;
    Ref<GameObject> rightFootFlayer;
    Ref<GameObject> leftFootFlayer;
    Ref<AudioSource> AmbeanceAudioSource;
    std::string PoliceSirenSoundClip = "PoliceSiren";
    std::string AmbulanceSirenSoundClip = "AmbulanceSiren";
    bool isgameover = false;
    int enemyCount = 0;
    int GALevel = 0;
    Ref<CharacterHealth> healthbar;
    int skipbtncount = 0;
    Ref<Image> healthImg;

    // The selection the level is built from; outside a menu run, Career level 1.
    static int SelectedMode();
    static int SelectedLevel();
    static int SelectedRobot();
    // "Level " + (level + 1) + suffix, the analytics text of a level.
    static std::string AnalyticsText(int level, const std::string& suffix);

    void Awake() override;
    void Start() override;

    void killingGangstarCount();
    void levelCompleted();
    void levelFailed();
    void okbtnfun();
    void unlockpowerpnlfun();
    void Activeplayerset();
    void CreeperLevelStart();
    void ControlSentivity();
    void PoliceSound();
    void AmbulanceSound();
    void ReducePlayerHealth(float damage);
    void reducecreeperplayerhealth();
    void TransformButtonHide();
    void gameOverpnl();

    // The intro camera: station sequences started by the intro's content, and the skip.
    static constexpr float kStationWait = 3.0f;
    void st1camerapos1();
    void st2camerapos2();
    void st3camerapos3();
    void st4camerapos4();
    void DisableCamera();

    // Form switching: 0 turns the robot into the scorpion, 1 the scorpion back into the robot.
    void Transformation(int player);
    void robotCameraScripts_handler();
    void scropianCameraScript_handler();
    void PlayerActiveformode3();
    Sequence ConversionSequence();

    // The game's hooks in the shooter framework's health component: every hit costs the robot
    // 2, a death ends the level (the player's) or counts a kill (anyone else's).
    static void HookCharacterHealth(CharacterHealth& health);

    Sequence TypeMission(std::string statement);
    Sequence CameraStations(std::vector<int> stations);

private:
    void DressRobot(int robotIndex);
    void StartCareer(int level);
    void StartCreeper(int level);
    void StartScorpian();
    void PlaceAtRandomStart(GameObject* player);
    void FollowOnMinimap();
    void StartResults(int status);
    void DestroyActivePlayer();
};

}  // namespace titan
