/*
 * Runs one level from set-up to result. Awake clears the counters and publishes the instance;
 * Start then builds the level for the selected mode, and the builder fills in activePlayer, the
 * minimap target and the HUD as far as the mode needs them. During play, kills are checked against
 * the kill goals, damage lowers playerHealth, and both ends of a level meet in StartResults.
 * Transformation and ConversionSequence swap the robot and the scorpion over time, with
 * isTransforming blocking a second switch and gameOver cutting the running one short.
 */
#include "play/GameManager.h"

#include "actors/DroidHealth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "kits/fracture/Fracture.h"
#include "kits/minimap/Minimap.h"
#include "kits/shooter/CharacterHealth.h"
#include "play/CareerIntro.h"
#include "play/CreeperRobotActive.h"
#include "play/FormSwitch.h"
#include "play/IntroCamera.h"
#include "play/KillGoals.h"
#include "play/LevelStats.h"
#include "play/LevelStatsscorpian.h"
#include "play/Tuning.h"
#include "play/UIManager.h"
#include "world/WorldNames.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GameManager)

namespace {
// The variable is there for its initialiser, which registers the reset during static
// initialisation; nothing reads its value, hence maybe_unused.
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(GameManager::ResetClassWide);
    return true;
}();

void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// Gives null for a missing parent or an index outside the children, so a level number without a
// layout ends in the caller's null check.
GameObject* ChildOf(const Ref<GameObject>& parent, int index) {
    if (!parent || index < 0 || index >= parent->transform()->childCount()) return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

// The pointer leads into the vector itself and holds until the list is resized. Level 0 asks for
// index -1 and gets null.
template <class T>
T* At(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Sets a body's material slot texture on a copy of the material, so the shared look of the model
// elsewhere stays as it was.
void SetSlotTexture(const Ref<GameObject>& body, size_t slot, const std::shared_ptr<Texture2D>& texture) {
    if (!body || !texture) return;
    auto* renderer = body->GetComponent<MeshRenderer>();
    // A body without a renderer, with too few slots or with an empty slot keeps its look.
    if (!renderer || slot >= renderer->materials.size() || !renderer->materials[slot]) return;
    auto copy = std::make_shared<Material>(*renderer->materials[slot]);
    copy->mainTexture = texture;
    renderer->materials[slot] = std::move(copy);
}
}  // namespace

// The strings are the names by which these members are found from outside the class. The Invoke
// and InvokeRepeating calls below use such names too, so renaming an Op here means changing those
// strings as well.
void GameManager::Bind(ClassBinder<GameManager>& b) {
    using G = GameManager;
    b.StaticField("instance", &G::instance)
        .Field("temp", &G::temp)
        .Field("Objtoenableforcreeper", &G::Objtoenableforcreeper)
        .Field("Canvasforcreeperlevel", &G::Canvasforcreeperlevel)
        .Field("Clicksound", &G::Clicksound)
        .Field("Timecreeper", &G::Timecreeper)
        .Field("pointstowin", &G::pointstowin)
        .Field("instructionSound", &G::instructionSound)
        .Field("okbtn", &G::okbtn)
        .Field("EnemySpawnercareermode", &G::EnemySpawnercareermode)
        .Field("EnemySpawnerScorpianmode", &G::EnemySpawnerScorpianmode)
        .Field("careermodelvls", &G::careermodelvls)
        .Field("scorpianmodelvls", &G::scorpianmodelvls)
        .Field("level1powerunlockimg", &G::level1powerunlockimg)
        .Field("uiManRef", &G::uiManRef)
        .Field("particlefordead", &G::particlefordead)
        .Field("particlefordead1", &G::particlefordead1)
        .Field("audioforgun", &G::audioforgun)
        .Field("ParentofCreeperlevel", &G::ParentofCreeperlevel)
        .Field("Coinimagetop", &G::Coinimagetop)
        .Field("healthImgCreeper", &G::healthImgCreeper)
        .Field("healthbarCreeper", &G::healthbarCreeper)
        .Field("healthImgCreeperScorpio", &G::healthImgCreeperScorpio)
        .Field("healthbarCreeperScorpio", &G::healthbarCreeperScorpio)
        .Field("CanvasforskipBtn", &G::CanvasforskipBtn)
        .Field("Transformationbtn", &G::Transformationbtn)
        .Field("Totalenemy", &G::Totalenemy)
        .Field("Enemycounttxt", &G::Enemycounttxt)
        .Field("Levelno", &G::Levelno)
        .Field("levelNo", &G::levelNo)
        .Field("iscreeperrobot", &G::iscreeperrobot)
        .Field("MaineCamera", &G::MaineCamera)
        .Field("AIObj", &G::AIObj)
        .Field("LandinginsCanvas", &G::LandinginsCanvas)
        .Field("CF2Canvas1", &G::CF2Canvas1)
        .Field("miniMap", &G::miniMap)
        .Field("HealthRobot", &G::HealthRobot)
        .Field("Healthscorpio", &G::Healthscorpio)
        .Field("bodyMatRobot", &G::bodyMatRobot)
        .Field("bodyMatScorp", &G::bodyMatScorp)
        .Field("transScorpBody", &G::transScorpBody)
        .Field("transRobotBody", &G::transRobotBody)
        .Field("CityPositions", &G::CityPositions)
        .Field("CityCreeperLevels", &G::CityCreeperLevels)
        .Field("CityLevelsCreeperInstruction", &G::CityLevelsCreeperInstruction)
        .Field("CameraPositions", &G::CameraPositions)
        .Field("levelStatsRef", &G::levelStatsRef)
        .Field("levelStatsRef1", &G::levelStatsRef1)
        .Field("levelStatsRef2", &G::levelStatsRef2)
        .Field("levelObjectives", &G::levelObjectives)
        .Field("player_num", &G::player_num)
        .Field("transformAudio", &G::transformAudio)
        .Field("isTransforming", &G::isTransforming)
        .Field("transformAnim", &G::transformAnim)
        .Field("transformAnim1", &G::transformAnim1)
        .Field("myAudio", &G::myAudio)
        .Field("activePlayer", &G::activePlayer)
        .Field("instantiatedgameobject", &G::instantiatedgameobject)
        .Field("instantiatedcamera", &G::instantiatedcamera)
        .Field("crocPlayer", &G::crocPlayer)
        .Field("PlayerRobot", &G::PlayerRobot)
        .Field("robotCam", &G::robotCam)
        .Field("robotControl", &G::robotControl)
        .Field("scorpianControl", &G::scorpianControl)
        .Field("joyStick", &G::joyStick)
        .Field("playerHealth", &G::playerHealth)
        .Field("gameOver", &G::gameOver)
        .Field("deadOnce", &G::deadOnce)
        .Field("senSlider", &G::senSlider)
        .Field("trackPad", &G::trackPad)
        .Field("rightFootFlayer", &G::rightFootFlayer)
        .Field("leftFootFlayer", &G::leftFootFlayer)
        .Field("AmbeanceAudioSource", &G::AmbeanceAudioSource)
        .Field("PoliceSirenSoundClip", &G::PoliceSirenSoundClip)
        .Field("AmbulanceSirenSoundClip", &G::AmbulanceSirenSoundClip)
        .Field("isgameover", &G::isgameover)
        .Field("enemyCount", &G::enemyCount)
        .Field("GALevel", &G::GALevel)
        .Field("healthbar", &G::healthbar)
        .Field("skipbtncount", &G::skipbtncount)
        .Field("healthImg", &G::healthImg)
        .Op("killingGangstarCount", &G::killingGangstarCount)
        .Op("levelCompleted", &G::levelCompleted)
        .Op("levelFailed", &G::levelFailed)
        .Op("okbtnfun", &G::okbtnfun)
        .Op("unlockpowerpnlfun", &G::unlockpowerpnlfun)
        .Op("Activeplayerset", &G::Activeplayerset)
        .Op("CreeperLevelStart", &G::CreeperLevelStart)
        .Op("ControlSentivity", &G::ControlSentivity)
        .Op("PoliceSound", &G::PoliceSound)
        .Op("AmbulanceSound", &G::AmbulanceSound)
        .Op("ReducePlayerHealth", &G::ReducePlayerHealth)
        .Op("reducecreeperplayerhealth", &G::reducecreeperplayerhealth)
        .Op("TransformButtonHide", &G::TransformButtonHide)
        .Op("gameOverpnl", &G::gameOverpnl)
        .Op("st1camerapos1", &G::st1camerapos1)
        .Op("st2camerapos2", &G::st2camerapos2)
        .Op("st3camerapos3", &G::st3camerapos3)
        .Op("st4camerapos4", &G::st4camerapos4)
        .Op("DisableCamera", &G::DisableCamera)
        .Op("Transformation", &G::Transformation)
        .Op("robotCameraScripts_handler", &G::robotCameraScripts_handler)
        .Op("scropianCameraScript_handler", &G::scropianCameraScript_handler)
        .Op("PlayerActiveformode3", &G::PlayerActiveformode3);
}

// The static reference outlives any one scene, so it has to be dropped by hand.
void GameManager::ResetClassWide() {
    instance = nullptr;
}

int GameManager::SelectedMode() {
    return SelectionRecord::modeNumber;
}

// Levels count from 1, and without a level list the first one is played. The lookups into children
// and lists below therefore use n - 1.
int GameManager::SelectedLevel() {
    LevelSelectionManager* list = LevelSelectionManager::instance.get();
    return list ? list->selectedLevelNumber : 1;
}

// Without a character selection, robot 0 is used.
int GameManager::SelectedRobot() {
    CharacterSelection* robots = CharacterSelection::instance.get();
    return robots ? robots->GunCounter : 0;
}

std::string GameManager::AnalyticsText(int level, const std::string& suffix) {
    return "Level " + std::to_string(level + 1) + suffix;
}

// [SECTION] Set-up

void GameManager::Awake() {
    skipbtncount = 0;
    enemyCount = 0;
    isgameover = false;
    // The time scale is global and the won screen stops game time, so a level started after it
    // would stand still without this.
    Time::SetTimeScale(1.0f);
    // This counter is static and killingGangstarCount copies it in Creeper mode; left alone,
    // droids from the last level would count towards this one.
    DroidHealth::droiddestroy = 0;
    instance = Ref<GameManager>(this);
    // Taken from the same object, replacing whatever was bound to the field. Start reads points
    // through it and StartResults needs it to show a result.
    uiManRef = Ref<UIManager>(GetComponent<UIManager>());
    DressRobot(SelectedRobot());
}

void GameManager::DressRobot(int g) {
    if (g < 0 || g > 2) return;  // other robots keep the layout's own look
    // The robot texture list holds the slot 0 textures at 0 to 2 and the slot 1 textures at 3 to
    // 5, so robot 2 wears entries 2 and 5. A shorter list leaves the slots it cannot serve
    // unchanged.
    const auto main = static_cast<size_t>(g);
    // The transformation body is dressed like the playable one, so the look does not change during
    // a switch.
    for (const Ref<GameObject>& body : {bodyMatRobot, transRobotBody}) {
        if (main < bodyMatRobotTex.size()) SetSlotTexture(body, 0, bodyMatRobotTex[main]);
        if (main + 3 < bodyMatRobotTex.size()) SetSlotTexture(body, 1, bodyMatRobotTex[main + 3]);
    }
    if (main < bodyMatScorpTex.size())
        for (const Ref<GameObject>& body : {bodyMatScorp, transScorpBody})
            SetSlotTexture(body, 0, bodyMatScorpTex[main]);
}

void GameManager::Start() {
    const int n = SelectedLevel();
    SetText(Levelno, "Level: " + std::to_string(n));
    enemyCount = 0;
    levelNo = n;
    myAudio = Ref<AudioSource>(GetComponent<AudioSource>());
    // From here on, hits and death reported by this component arrive in ReducePlayerHealth,
    // levelFailed or killingGangstarCount.
    if (healthbar) HookCharacterHealth(*healthbar);

    const int mode = SelectedMode();
    if (mode == KillGoals::kCareerMode) StartCareer(n);

    // The slider shows the stored value without reporting a change; ControlSentivity does the
    // opposite and stores what the slider shows.
    if (senSlider) senSlider->SetValueWithoutNotify(Input::touchSmoothing);
    // The first argument after the name is the delay before the first call, so neither siren
    // sounds until one full period has passed.
    InvokeRepeating("AmbulanceSound", kAmbulancePeriod, kAmbulancePeriod);
    InvokeRepeating("PoliceSound", kPolicePeriod, kPolicePeriod);

    if (mode == KillGoals::kCreeperMode) StartCreeper(n);
    if (mode == KillGoals::kScorpianMode) StartScorpian();
    // The test takes the mode numbers to run from Career to Scorpian without a gap; a mode in
    // between that has no builder would pass without a warning.
    if (mode < KillGoals::kCareerMode || mode > KillGoals::kScorpianMode)
        Log::Warning("GameManager: mode " + std::to_string(mode) + " has no levels; nothing is built");

    GALevel = n + 1;
    Analytics::ProgressionEvent("start", AnalyticsText(n, "Started"));
}

// Level n uses child n - 1 of careermodelvls. A missing layout or missing LevelStats ends the
// set-up early, and Start still goes on with the sirens and analytics.
void GameManager::StartCareer(int n) {
    GameObject* layout = ChildOf(careermodelvls, n - 1);
    if (!layout) {
        Log::Warning("GameManager: no Career layout for level " + std::to_string(n));
        return;
    }
    layout->SetActive(true);
    levelStatsRef = Ref<LevelStats>(layout->GetComponentInChildren<LevelStats>());
    LevelStats* stats = levelStatsRef.get();
    if (!stats) return;
    // Levels 1 to 10 open with an intro panel whose page has the same index as the layout: level 3
    // shows page 2. The mission text is typed by a sequence, so the rest of this method runs on
    // without waiting for it.
    if (n <= 10) {
        temp = n - 1;
        // Records whether this level's power is already set in the stored progress, 1 for yes and
        // 0 for no.
        stats->valueforunlockpanel = ProgressStore::IsSet(ProgressStore::PowerKey(n)) ? 1 : 0;
        SetActive(stats->EnemyIntroPanel, true);
        if (GameObject* page = ChildOf(stats->EnemyIntroPanel, n - 1)) page->SetActive(true);
        StartSequence(TypeMission(stats->MissionStatement));
    }
    SetActive(stats->Player, true);
    // This number is for display; whether the level is won is decided by KillGoals in
    // killingGangstarCount.
    SetText(Totalenemy, "/ " + std::to_string(stats->EnemyCount));
    activePlayer = stats->Player;
    SetActive(stats->Controls, true);
    // Reads activePlayer, so it has to come after the assignment above.
    FollowOnMinimap();
    PlaceAtRandomStart(stats->Player.get());
    // The first ten levels leave the spawner alone here, as they begin with the intro panel.
    if (n > 10) SetActive(EnemySpawnercareermode, true);
    if (n > 4) LevelStats::ShowRobotParts(stats->objtodisable, SelectedRobot());
}

// The Creeper level is made from a named template, where the other modes switch on a layout that
// is already in the scene. The HUD and the robot are set up first, so they are there even when no
// template is found.
void GameManager::StartCreeper(int n) {
    SetActive(Transformationbtn, false);
    SetActive(healthbarCreeper, true);
    if (healthbar) healthbar->gameObject()->SetActive(false);
    SetActive(PlayerRobot, true);
    SetActive(Canvasforcreeperlevel, true);
    if (n < 1 || n > 100) return;
    // A list shorter than the level number gives null, which ends in the same warning as a
    // template that could not be instantiated.
    const std::string* templateName = At(CityCreeperLevels, n - 1);
    Scene* scene = gameObject()->scene();
    GameObject* level = nullptr;
    if (templateName && scene) {
        Transform* parent = ParentofCreeperlevel ? ParentofCreeperlevel->transform() : nullptr;
        level = scene->Instantiate(*templateName, Vector3(0.0f), kIdentityRotation, parent);
        // The template's own place is local to the parent: Instantiate places it in the world.
        if (level) {
            level->transform()->SetLocalPosition(Vector3(0.0f));
            level->transform()->SetLocalRotation(kIdentityRotation);
        }
    }
    if (!level) {
        Log::Warning("GameManager: no Creeper level template for level " + std::to_string(n));
        return;
    }
    // Kept because CreeperLevelStart later switches on the first child of this object.
    instantiatedgameobject = Ref<GameObject>(level);
    // Creeper levels start at a fixed place, entry n - 1 of the list from which the other modes
    // draw at random. An empty entry leaves the robot where it stands.
    if (Ref<Transform>* start = At(CityPositions, n - 1); start && *start && PlayerRobot)
        PlayerRobot->transform()->SetPositionAndRotation((*start)->position(), (*start)->rotation());
    level->SetActive(true);
    int total = 0;
    // The descriptor type changes between levels 20 and 21. Without the expected component the
    // total stays 0, the HUD reads "/ 0" and levelObjectives keeps what it held.
    if (n <= 20) {
        levelStatsRef2 = Ref<CreeperRobotActive>(level->GetComponentInChildren<CreeperRobotActive>(true));
        if (levelStatsRef2) {
            levelObjectives = levelStatsRef2->mainObjectives;
            total = levelStatsRef2->EnemyCount;
        }
    } else {
        levelStatsRef = Ref<LevelStats>(level->GetComponentInChildren<LevelStats>(true));
        if (levelStatsRef) {
            levelObjectives = levelStatsRef->mainObjectives;
            total = levelStatsRef->EnemyCount;
        }
    }
    SetText(Totalenemy, "/ " + std::to_string(total));
    if (Ref<GameObject>* panel = At(CityLevelsCreeperInstruction, n - 1)) SetActive(*panel, true);
    // Level 13 is the one level whose first objective is switched on during set-up.
    if (n == 13 && !levelObjectives.empty()) SetActive(levelObjectives[0], true);
}

// This mode has a single layout, child 0, whatever level is selected. It is scored in points, so
// the enemy total gives way to the points text.
void GameManager::StartScorpian() {
    SetActive(healthbarCreeper, false);
    if (healthbar) healthbar->gameObject()->SetActive(true);
    SetActive(Timecreeper, false);
    GameObject* layout = ChildOf(scorpianmodelvls, 0);
    if (!layout) {
        Log::Warning("GameManager: no Scorpian layout");
        return;
    }
    layout->SetActive(true);
    levelStatsRef1 = Ref<LevelStatsscorpian>(layout->GetComponentInChildren<LevelStatsscorpian>());
    LevelStatsscorpian* stats = levelStatsRef1.get();
    if (!stats) return;
    SetActive(stats->Player, true);
    if (Totalenemy) Totalenemy->gameObject()->SetActive(false);
    if (pointstowin) {
        pointstowin->gameObject()->SetActive(true);
        // Awake has set uiManRef by now; without a UI manager the text starts at 0.
        pointstowin->text = std::to_string(uiManRef ? uiManRef->currentPoints : 0);
    }
    activePlayer = stats->Player;
    SetActive(stats->Controls, true);
    FollowOnMinimap();
    PlaceAtRandomStart(stats->Player.get());
    // Switched on after the player stands at its starting place.
    SetActive(EnemySpawnerScorpianmode, true);
    LevelStats::ShowRobotParts(stats->objtodisable, SelectedRobot());
}

void GameManager::PlaceAtRandomStart(GameObject* player) {
    if (!player || CityPositions.empty()) return;
    // Draws from the first kRandomStartPoints entries at most. A shorter list lowers the count to
    // its own size, which keeps the index inside it.
    const int count = std::min(kRandomStartPoints, static_cast<int>(CityPositions.size()));
    const Ref<Transform>& start = CityPositions[static_cast<size_t>(Random::Range(0, count))];
    if (start) player->transform()->SetPositionAndRotation(start->position(), start->rotation());
}

void GameManager::FollowOnMinimap() {
    // Without an active player the target is cleared, so the map does not hold on to an earlier
    // one.
    if (miniMap) miniMap->follow = Ref<Transform>(activePlayer ? activePlayer->transform() : nullptr);
}

// [SECTION] Career intro

Sequence GameManager::TypeMission(std::string statement) {
    return CareerIntro::TypeMission(Ref<GameManager>(this), std::move(statement));
}

void GameManager::okbtnfun() {
    CareerIntro::Confirm(*this);
}

void GameManager::unlockpowerpnlfun() {
    CareerIntro::UnlockPowerPanel(*this);
}

// Names the robot as the player for the minimap and for DestroyActivePlayer, without switching any
// object on or off.
void GameManager::Activeplayerset() {
    activePlayer = PlayerRobot;
    FollowOnMinimap();
}

// Does nothing if StartCreeper built no level.
void GameManager::CreeperLevelStart() {
    if (GameObject* first = ChildOf(instantiatedgameobject, 0)) first->SetActive(true);
}

void GameManager::ControlSentivity() {
    if (senSlider) Input::touchSmoothing = senSlider->value();
}

void GameManager::PoliceSound() {
    if (AmbeanceAudioSource) AmbeanceAudioSource->PlayOneShot(PoliceSirenSoundClip);
}

void GameManager::AmbulanceSound() {
    if (AmbeanceAudioSource) AmbeanceAudioSource->PlayOneShot(AmbulanceSirenSoundClip);
}

// [SECTION] Kills and results

void GameManager::killingGangstarCount() {
    const int mode = SelectedMode();
    if (mode == KillGoals::kCreeperMode) {
        enemyCount = DroidHealth::droiddestroy;  // the droid has counted itself already
        SetText(Enemycounttxt, std::to_string(enemyCount));
        Log::Info("Creeepr mode :" + std::to_string(enemyCount));
    } else {
        ++enemyCount;
        SetText(Enemycounttxt, std::to_string(enemyCount));
    }
    // Uses levelNo as fixed in Start, so a later change of the selection does not move the goal.
    if (KillGoals::IsReached(mode, levelNo, enemyCount)) levelCompleted();
}

void GameManager::levelCompleted() {
    StartResults(1);
}

void GameManager::levelFailed() {
    StartResults(0);
}

void GameManager::gameOverpnl() {
    StartResults(0);
}

// Status 1 is a win and 0 a defeat. The wait before the screen appears is handed to the UI
// manager's sequence.
void GameManager::StartResults(int status) {
    if (uiManRef) StartSequence(uiManRef->GameOverUI(status, kResultDelay));
}

// [SECTION] Vitality

void GameManager::ReducePlayerHealth(float damage) {
    const Tuning::Vitality& vitality = Tuning::Get().vitality;
    playerHealth -= damage;
    // The fill is a share of full health: with a fullHealth of 200, 50 left would fill a quarter
    // of the bar.
    if (healthImg) healthImg->SetFillAmount(playerHealth / vitality.fullHealth);
    if (healthbar) healthbar->health = playerHealth;
    // deadOnce is true until the first defeat. Later hits still lower the number and the bar but
    // stop here, so the wreck and the results are not started again.
    if (playerHealth > vitality.destroyedAt || !deadOnce) return;
    // Tells a form switch still waiting in ConversionSequence not to bring back the player or the
    // controls.
    gameOver = true;
    deadOnce = false;
    const bool robot = activePlayer && activePlayer->name() == WorldNames::kRobotPlayer;
    // The effect has to be active before DestroyActivePlayer runs, because that method moves only
    // active effects to the player.
    SetActive(robot ? particlefordead : particlefordead1, true);
    DestroyActivePlayer();
    TransformButtonHide();
    Invoke("gameOverpnl", kGameOverDelay);
}

// Ends the level at once, without looking at playerHealth or the bar.
void GameManager::reducecreeperplayerhealth() {
    DestroyActivePlayer();
    Invoke("gameOverpnl", kGameOverDelay);
}

void GameManager::DestroyActivePlayer() {
    if (GameObject* player = activePlayer.get()) {
        // The wreck effect shows where the robot stood.
        for (const Ref<GameObject>& effect : {particlefordead, particlefordead1})
            if (effect && effect->activeSelf())
                effect->transform()->SetPosition(player->transform()->position());
        // Comes last, since the effects above still read the player's position.
        Fracture::Explode(*player);
    }
}

// Hides the controls of both forms without asking which is in use. A defeat leaves them hidden;
// after a switch, ConversionSequence shows those of the new form.
void GameManager::TransformButtonHide() {
    SetActive(robotControl, false);
    SetActive(scorpianControl, false);
    SetActive(joyStick, false);
}

// [SECTION] Form switching

void GameManager::Transformation(int player) {
    if (player != 0 && player != 1) {
        Log::Warning("GameManager: Transformation(" + std::to_string(player) + ") names no form");
        return;
    }
    // A switch runs to its end: a second press while it runs would leave a body or a form behind.
    if (isTransforming) return;
    const Ref<GameObject>& from = player == 1 ? crocPlayer : PlayerRobot;
    const Ref<GameObject>& to = player == 1 ? PlayerRobot : crocPlayer;
    const Ref<GameObject>& body = player == 1 ? transformAnim1 : transformAnim;
    // Checked before anything changes, so a refused switch leaves the player and the controls as
    // they were.
    if (!from || !to || !body) {
        Log::Warning("GameManager: a form or a transformation body is missing; no switch");
        return;
    }
    TransformButtonHide();
    // ConversionSequence reads the direction from here after its wait. It cannot change in between
    // through this method, which turns away calls while isTransforming is set.
    player_num = player;
    if (myAudio && static_cast<size_t>(player) < transformAudio.size())
        myAudio->PlayOneShot(transformAudio[static_cast<size_t>(player)]);
    isTransforming = true;
    // The body takes over the old form's place and rotation, so the change is seen where the
    // player stood.
    body->transform()->SetPositionAndRotation(from->transform()->position(), from->transform()->rotation());
    UIManager* ui = uiManRef.get();
    // The pull crosshair belongs to the robot: shown when turning into it, hidden when leaving it.
    if (ui) SetActive(ui->pullCrossHair, player == 1);
    from->SetActive(false);
    FormSwitch::PlayBody(*body);
    // Enemies aim at the coming form, still switched off at the place it was left.
    activePlayer = to;
    FollowOnMinimap();
    StartSequence(ConversionSequence());
}

Sequence GameManager::ConversionSequence() {
    // This wait follows game time, so a switch begun before a pause finishes after it.
    co_await Wait(kConversionSeconds);
    const bool toScorpion = player_num == 0;
    const Ref<GameObject>& body = toScorpion ? transformAnim : transformAnim1;
    const Ref<GameObject>& form = toScorpion ? crocPlayer : PlayerRobot;
    // Done before the defeat check, so the body disappears on both ways out.
    SetActive(body, false);
    // A defeat during the switch has blown the coming form apart and hidden the controls for good.
    if (gameOver) {
        // Cleared here too, or the flag would stay set after the sequence has ended.
        isTransforming = false;
        co_return;
    }
    // The new form was last left somewhere else, so it is moved to the body before it is switched
    // on.
    if (body && form)
        form->transform()->SetPositionAndRotation(body->transform()->position(),
                                                  body->transform()->rotation());
    SetActive(form, true);
    if (toScorpion)
        scropianCameraScript_handler();
    else
        robotCameraScripts_handler();
    SetActive(toScorpion ? scorpianControl : robotControl, true);
    SetActive(joyStick, true);
    SetActive(toScorpion ? robotControl : scorpianControl, false);
    activePlayer = form;
    FollowOnMinimap();
    // Only Creeper mode keeps separate health objects and bars for the two forms; the other modes
    // share playerHealth.
    if (SelectedMode() == KillGoals::kCreeperMode) FormSwitch::CarryCreeperHealth(*this, toScorpion);
    // Cleared last, so no new switch can begin while controls, camera and health are still
    // changing hands.
    isTransforming = false;
}

// Both forms share robotCam; this handler and the next set it up in opposite ways.
void GameManager::robotCameraScripts_handler() {
    if (robotCam) FormSwitch::CameraSetUp(*robotCam, true);
}

void GameManager::scropianCameraScript_handler() {
    if (robotCam) FormSwitch::CameraSetUp(*robotCam, false);
}

// Puts the scorpion in play at once, with no body, sound or wait. The scorpion stays where it is
// in the scene, as no position is copied from the robot.
void GameManager::PlayerActiveformode3() {
    SetActive(PlayerRobot, false);
    SetActive(crocPlayer, true);
    scropianCameraScript_handler();
    SetActive(scorpianControl, true);
    SetActive(joyStick, true);
    SetActive(robotControl, false);
    activePlayer = crocPlayer;
    FollowOnMinimap();
}

void GameManager::HookCharacterHealth(CharacterHealth& health) {
    // The hooks capture nothing and look the manager up when they run, so they do no harm once the
    // instance has been reset. The details of the hit are ignored: each one costs the fixed
    // frameworkHit from the tuning.
    health.onHitHook = [](CharacterHealth&, const HitInfo&) {
        if (GameManager* gm = instance.get()) gm->ReducePlayerHealth(Tuning::Get().vitality.frameworkHit);
        Log::Info("takenthit");
    };
    health.onDeathHook = [](CharacterHealth& dead) {
        // Sets the value to exactly 0 even if the last hit took it lower.
        dead.health = 0.0f;
        GameManager* gm = instance.get();
        if (!gm) return;
        // One hook serves both sides: a dead player loses the level, and anyone else counts as a
        // kill.
        if (dead.isPlayer)
            gm->levelFailed();
        else
            gm->killingGangstarCount();
    };
}

// [SECTION] Intro camera

void GameManager::st1camerapos1() {
    // The four camera shots divide stations 0 to 8 among them without overlap: 0 to 1, 2 to 4, 5
    // to 6 and 7 to 8.
    StartSequence(CameraStations({0, 1}));
}

void GameManager::st2camerapos2() {
    StartSequence(CameraStations({2, 3, 4}));
}

void GameManager::st3camerapos3() {
    StartSequence(CameraStations({5, 6}));
}

void GameManager::st4camerapos4() {
    StartSequence(CameraStations({7, 8}));
}

// The list is moved into the sequence, which goes on using it after this call has returned.
Sequence GameManager::CameraStations(std::vector<int> stations) {
    return IntroCamera::Stations(Ref<GameManager>(this), std::move(stations));
}

void GameManager::DisableCamera() {
    IntroCamera::Disable(*this);
}

}  // namespace titan
