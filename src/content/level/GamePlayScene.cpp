/*
 * Queues the building of a playable level as a series of steps on the scene build: the city first,
 * then camera, controllers and player forms, then HUD and intro, then the layout of the chosen
 * mode. One shared build record carries the objects made in one step to the next, so the order
 * matters: the player needs the camera, the HUD needs the controllers, and the layouts need the
 * HUD's widgets. The game manager is the lasting meeting point, since most helpers finish by
 * storing references in its fields. A layout whose data fails to load logs the error and shows it
 * on the HUD instead of setting up the level.
 */
#include "content/level/GamePlayScene.h"

#include <map>
#include <memory>
#include <string>

#include "actors/Health.h"
#include "actors/HealthBarCreeper.h"
#include "actors/HealthBarCreeperScorpio.h"
#include "combat/ShakeObject.h"
#include "content/ModeSelectionScene.h"
#include "content/PersistentObjects.h"
#include "content/RobotModel.h"
#include "content/actors/SoldierLevels.h"
#include "content/actors/SoldierPlacement.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityMap.h"
#include "content/city/CityTestScene.h"
#include "content/combat/CombatHud.h"
#include "content/level/GamePlayHud.h"
#include "content/level/LevelIntro.h"
#include "content/level/LevelProps.h"
#include "content/level/LevelWaves.h"
#include "content/player/PlayerRobotTemplate.h"
#include "content/player/ScorpionTemplate.h"
#include "content/player/TransformBody.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SelectionRecord.h"
#include "kits/camera/SmoothFollow.h"
#include "kits/minimap/Minimap.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/ShooterMotor.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "play/CreeperDroids.h"
#include "play/CreeperRobotActive.h"
#include "play/GameManager.h"
#include "play/GameOverWater.h"
#include "play/KillGoals.h"
#include "play/LevelData.h"
#include "play/LevelStats.h"
#include "play/LevelStatsscorpian.h"
#include "play/TagDetector.h"
#include "play/TimerForCreeper.h"
#include "play/UIManager.h"
#include "play/WaveTable.h"
#include "world/WorldLayers.h"
#include "world/WorldNames.h"

namespace titan {
namespace {

// What one step hands the next while the scene is built.
struct LevelBuild {
    int mode = KillGoals::kCareerMode;
    int level = 1;
    // Stays null when no root object named City is found; the helpers that need the city then
    // return early.
    GameObject* city = nullptr;
    GameObject* player = nullptr;
    GameObject* controller = nullptr;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    GamePlayHud::Widgets hud;
    std::map<std::string, GameObject*> named;  // robot parts and showcase pieces the data names
};

// Wraps a raw pointer with the type deduced, so the many assignments to Ref fields need not spell
// it out. A null pointer gives an empty reference.
template <class T>
Ref<T> R(T* p) {
    return Ref<T>(p);
}

// The level's own sounds: sirens in the distance, the result jingles and the typing tick.
void EnsureLevelSounds() {
    // Each clip is registered only when its name is missing, so building a second level keeps the
    // clips already there.
    if (!AudioClips::Has("PoliceSiren"))
        AudioClips::Register(AudioClip::Sweep("PoliceSiren", 700.0f, 1100.0f, 1.6f, Waveform::Sine, 0.12f));
    if (!AudioClips::Has("AmbulanceSiren"))
        AudioClips::Register(
            AudioClip::Sweep("AmbulanceSiren", 960.0f, 760.0f, 1.4f, Waveform::Square, 0.08f));
    if (!AudioClips::Has("win"))
        AudioClips::Register(
            AudioClip::Chord("win", {523.25f, 659.25f, 783.99f}, 0.9f, Waveform::Square, 0.2f));
    if (!AudioClips::Has("lose"))
        AudioClips::Register(AudioClip::Sweep("lose", 440.0f, 180.0f, 0.9f, Waveform::Saw, 0.2f));
    if (!AudioClips::Has("typing"))
        AudioClips::Register(AudioClip::Tone("typing", 1400.0f, 0.02f, Waveform::Square, 0.1f));
    if (!AudioClips::Has("pausemusic"))
        AudioClips::Register(
            AudioClip::Chord("pausemusic", {220.0f, 277.18f, 329.63f}, 2.0f, Waveform::Sine, 0.1f));
}

// The minimap shows the city's ground, harbour and roads.
void MapShapes(LevelBuild& b) {
    // Must run after the HUD step, because it reads the manager's minimap reference. Without a
    // minimap or a city plan it adds nothing.
    Minimap* map = b.gm->miniMap.get();
    CityMap* city = b.city ? b.city->GetComponent<CityMap>() : nullptr;
    const CityPlan* plan = city ? city->plan() : nullptr;
    if (!map || !plan) return;
    auto rect = [](const CityRect& r, const Color& color) {
        MinimapShape s;
        s.kind = MinimapShape::Kind::Area;
        // The corners go round the edge in order, so the outline never crosses itself: a rectangle
        // from (0,0) to (10,20) gives (0,0), (10,0), (10,20), (0,20).
        s.points = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
        s.color = color;
        return s;
    };
    map->shapes.push_back(rect(plan->land, Color(0.30f, 0.36f, 0.30f, 1.0f)));
    MinimapShape water = rect(plan->water, Color(0.20f, 0.42f, 0.70f, 1.0f));
    // The harbour is built as an ordinary area and then re-marked, so it shares the corner order
    // of the land but carries its own kind.
    water.kind = MinimapShape::Kind::Water;
    map->shapes.push_back(water);
    // A road is a line of two points with a width, unlike the four-cornered areas above.
    auto road = [&](Vector2 from, Vector2 to) {
        MinimapShape s;
        s.points = {from, to};
        s.width = plan->roadWidth;
        s.color = Color(0.75f, 0.75f, 0.72f, 1.0f);
        map->shapes.push_back(s);
    };
    // Plan points are flat, with Vector2's y holding the world's z. An entry in roadsX is
    // therefore a road at a fixed x running the full depth of the land, and one in roadsZ runs its
    // full width.
    for (float x : plan->roadsX)
        road({x, plan->land.min.y}, {x, plan->land.max.y});
    for (float z : plan->roadsZ)
        road({plan->land.min.x, z}, {plan->land.max.x, z});
}

// The harbour's volume, from a little under its bed to just below the quay: a form that walks off
// the quay sinks into it and loses the level; standing on the quay never reaches it.
void HarbourWater(Scene& scene, LevelBuild& b) {
    CityMap* city = b.city ? b.city->GetComponent<CityMap>() : nullptr;
    const CityPlan* plan = city ? city->plan() : nullptr;
    Transform* water = b.city ? b.city->transform()->Find("Water") : nullptr;
    if (!plan || !water) return;
    constexpr float kBelowSurface = 2.0f;  // the bed lies 1.5 m under the surface
    constexpr float kAboveSurface = 0.5f;
    // Made a child of the water, so the box's size and centre below are measured from the water's
    // surface.
    GameObject* volume = scene.CreateObject("WaterVolume", water);
    volume->SetLayer(WorldLayers::kWater);
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({plan->water.size().x, kBelowSurface + kAboveSurface, plan->water.size().y});
    // The height is 2.0 + 0.5 = 2.5 and the centre sits at (0.5 - 2.0) / 2 = -0.75, so the box
    // reaches from 2.0 below the surface to 0.5 above it. Changing one constant moves only its own
    // edge.
    box->SetCenter({0.0f, (kAboveSurface - kBelowSurface) * 0.5f, 0.0f});
    volume->AddComponent<GameOverWater>();
}

// Children are stored in the order they hang under their root, and that order carries meaning: the
// Creeper layout takes entry level - 1 as the place of its level. Reordering the city's points
// would move levels.
void CityPoints(LevelBuild& b) {
    Transform* root = b.city ? b.city->transform() : nullptr;
    if (!root) return;
    if (Transform* points = root->Find("CityPositions"))
        for (int i = 0; i < points->childCount(); ++i)
            b.gm->CityPositions.emplace_back(points->GetChild(i));
    if (Transform* points = root->Find("CameraPositions"))
        for (int i = 0; i < points->childCount(); ++i)
            b.gm->CameraPositions.emplace_back(points->GetChild(i));
}

// The scorpion form and the two transformation bodies, all in the selected robot's skin and
// switched off until a form switch brings them in.
void PlaceScorpion(Scene& scene, LevelBuild& b) {
    const int skin = GameManager::SelectedRobot();
    GameObject* cam = b.gm->MaineCamera.get();
    GameObject* croc = ScorpionTemplate::Build(scene, skin, cam);
    // The scorpion starts exactly where the robot stands and faces the same way.
    if (b.player)
        croc->transform()->SetPositionAndRotation(b.player->transform()->position(),
                                                  b.player->transform()->rotation());
    b.gm->crocPlayer = R(croc);
    croc->AddComponent<TagDetector>();
    // The follow component exists only because PlacePlayer added it before calling here. The
    // target and offsets set for the robot are replaced by the scorpion's.
    if (cam)
        if (auto* follow = cam->GetComponent<SmoothFollow>()) {
            // The scorpion's view: higher and further back, over its raised tail.
            follow->target = R(croc->transform());
            follow->offset = {2.5f, 10.5f, -15.0f};
            follow->lookOffset = {0.0f, 2.5f, 7.0f};
        }
    GameObject* toScorpion = TransformBody::Build(scene, TransformBody::kToScorpion, skin, true);
    GameObject* toRobot = TransformBody::Build(scene, TransformBody::kToRobot, skin, false);
    b.gm->transformAnim = R(toScorpion);
    b.gm->transformAnim1 = R(toRobot);
    // The order matches the two bodies above: entry 0 goes with the change to scorpion, entry 1
    // with the change back to robot.
    b.gm->transformAudio = {ScorpionTemplate::kToScorpionSound, ScorpionTemplate::kToRobotSound};
    // Returns null for a missing part, so a model without that path leaves an empty reference
    // instead of failing here.
    auto bodyOf = [](GameObject* root, const char* path) -> GameObject* {
        Transform* part = root->transform()->Find(path);
        return part ? part->gameObject() : nullptr;
    };
    b.gm->bodyMatScorp = R(bodyOf(croc, "Model/Torso/Body"));
    b.gm->transScorpBody = R(bodyOf(toScorpion, "Model/Torso/Body"));
    // The folding body carries the robot's torso under the first child of Fold, so it is looked up
    // by position and then by name. If either is missing, transRobotBody stays unset.
    if (Transform* fold = toScorpion->transform()->Find("Fold"); fold && fold->childCount() > 0)
        if (Transform* torso = fold->GetChild(0)->Find("Body")) b.gm->transRobotBody = R(torso->gameObject());
    // One texture per skin in skin order, so a skin number is also its index in the list.
    for (int g = 0; g < RobotModel::kSkinCount; ++g)
        b.gm->bodyMatScorpTex.push_back(RobotModel::SkinTexture(g));
}

// The robot the player drives, from its template; the level controller dresses it in the chosen skin.
void PlacePlayer(Scene& scene, LevelBuild& b) {
    GameObject* robot = PlayerRobotTemplate::Build(scene, nullptr, 0);
    robot->SetTag("Player");
    // Reach markers are reached on foot, so each form carries the trigger a driven vehicle does.
    robot->AddComponent<TagDetector>();
    Transform* t = robot->transform();
    if (auto* motor = robot->GetComponent<ShooterMotor>()) {
        motor->cameraTransform = Ref<Transform>(b.gm->MaineCamera ? b.gm->MaineCamera->transform() : nullptr);
    }
    b.gm->healthbar = R(robot->GetComponent<CharacterHealth>());
    GameObject* model = robot;
    // The robot is switched off while the rest is wired, and nothing in this function switches it
    // on again.
    robot->SetActive(false);
    b.player = robot;
    std::vector<GameObject*> parts;
    model->CollectSubtree(parts, true);
    // The renderer check skips a bare node that happens to be called Body. The loop does not stop
    // at a match, so with several the last one found is kept.
    for (GameObject* part : parts)
        if (part->name() == "Body" && part->GetComponent<MeshRenderer>()) b.gm->bodyMatRobot = R(part);
    for (int g = 0; g < RobotModel::kSkinCount; ++g)
        b.gm->bodyMatRobotTex.push_back(RobotModel::SkinTexture(g));
    // A second run of textures follows the first in the same list: skin g has its skin texture at
    // g and its trim and accent noise at kSkinCount + g. With four skins, skin 1 would use entries
    // 1 and 5. Anything inserted between the two loops would shift the second run.
    for (int g = 0; g < RobotModel::kSkinCount; ++g) {
        const RobotModel::Skin& s = RobotModel::SkinOf(g);
        b.gm->bodyMatRobotTex.push_back(ProceduralTextures::Noise(64, s.trim, s.accent, 6));
    }
    // Receives the map of named pieces, which FinderFor searches before it makes a prop. It has to
    // run before a layout is applied.
    LevelProps::RobotParts(scene, t, b.named);
    b.gm->PlayerRobot = R(robot);
    if (GameObject* cam = b.gm->MaineCamera.get()) {
        // The player camera: an orbit over the robot's shoulder whose centre line is the guns'
        // aim; the smooth follow waits, switched off, for the scorpion's set-up.
        PlayerRobotTemplate::RigOrbit(*cam->AddComponent<ThirdPersonCamera>(), t);
        auto* follow = cam->AddComponent<SmoothFollow>();
        follow->target = R(t);
        follow->offset = {0.0f, PlayerRobotTemplate::kHeight + 4.0f, -13.0f};
        follow->lookOffset = {0.0f, PlayerRobotTemplate::kHeight * 0.8f, 0.0f};
        follow->smoothTime = 0.15f;
        // Off from the start so that it does not compete with the orbit camera for the same
        // transform.
        follow->SetEnabled(false);
        cam->AddComponent<ShakeObject>()->SetEnabled(false);
        if (auto* motor = robot->GetComponent<ShooterMotor>()) motor->aiming = true;
        // Grenades and guns take their aim from the camera's transform, which keeps them on the
        // centre line of the orbit view.
        if (auto* thrower = robot->GetComponent<GrenadeThrower>()) thrower->aim = R(cam->transform());
        for (Gun* gun : robot->GetComponentsInChildren<Gun>(true))
            gun->aim = R(cam->transform());
        b.gm->robotCam = R(cam);
    }
    // Comes last because it copies the robot's position and takes over the follow component added
    // above.
    PlaceScorpion(scene, b);
}

// Makes the camera and both controllers before anything that refers to them, then the city points,
// the water and the player. The HUD is built in a later step, so nothing here may use its widgets.
void Controllers(Scene& scene, LevelBuild& b) {
    CityTestScene::Atmosphere(scene);
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->farClipPlane = 1500.0f;
    camera->nearClipPlane = 0.5f;

    b.controller = scene.CreateObject("GameManager");
    b.controller->AddComponent<AudioSource>()->playOnAwake = false;
    b.ui = b.controller->AddComponent<UIManager>();
    b.gm = b.controller->AddComponent<GameManager>();
    // Set before PlacePlayer, which reads it for the motor, the orbit rig and the aim of the
    // weapons. Without it that whole camera set-up would be skipped.
    b.gm->MaineCamera = R(cam);
    // Ambience and typing each get a child object with its own source, so neither shares the
    // source on the controller itself.
    GameObject* ambience = scene.CreateObject("Ambience", b.controller->transform());
    ambience->AddComponent<AudioSource>()->playOnAwake = false;
    b.gm->AmbeanceAudioSource = R(ambience->GetComponent<AudioSource>());
    GameObject* typing = scene.CreateObject("InstructionSound", b.controller->transform());
    auto* typingSource = typing->AddComponent<AudioSource>();
    typingSource->playOnAwake = false;
    typingSource->SetClipName("typing");
    b.gm->instructionSound = R(typingSource);
    b.gm->AIObj = R(scene.CreateObject("AIObj"));
    CityPoints(b);
    HarbourWater(scene, b);
    PlacePlayer(scene, b);
    // Two separate wrecks: in Creeper mode the first belongs to the robot's health and the second
    // to the scorpion's.
    b.gm->particlefordead = R(LevelProps::Wreck(scene, "particlefordead"));
    b.gm->particlefordead1 = R(LevelProps::Wreck(scene, "particlefordead1"));
}

// Turns a name in the level data into an object: an existing named piece if there is one,
// otherwise whatever LevelProps makes for that name in this layout. The scene and build record are
// captured by reference, so the finder must not outlive them; here it is handed straight to Apply.
LevelData::Finder FinderFor(Scene& scene, LevelBuild& b, GameObject* layout) {
    return [&scene, &b, layout](std::string_view name) -> GameObject* {
        if (auto it = b.named.find(std::string(name)); it != b.named.end()) return it->second;
        return LevelProps::Make(scene, layout, std::string(name), b.gm->CityPositions);
    };
}

// Hands the HUD's panels and the player to a Career descriptor before the level data is applied.
// The Scorpian layout fills its smaller descriptor itself.
void FillDescriptor(LevelStats& stats, LevelBuild& b) {
    stats.EnemyIntroPanel = R(b.hud.introPanel);
    stats.Player = R(b.player);
    stats.Controls = R(b.hud.controls);
    stats.PowerUnlockPnl = R(b.hud.powerPanel);
    stats.Powerunlockingsp = R(b.hud.powerPicture);
    stats.MissionStatementtxt = R(b.hud.missionText);
    stats.textforpowerunlockpnl = R(b.hud.powerText);
}

// Loads the level data, the soldier table and the wave table before it adds the descriptor, so a
// failure in one of them leaves the layout bare with a message on screen.
void CareerLayout(Scene& scene, LevelBuild& b) {
    GameObject* levels = scene.CreateObject("careermodelvls");
    b.gm->careermodelvls = R(levels);
    b.gm->EnemySpawnercareermode = R(LevelProps::Spawner(scene, "EnemySpawnercareermode"));
    // Only the chosen level is dressed; the others stay empty places in the list.
    GameObject* chosen = nullptr;
    for (int i = 1; i <= LevelData::kLevelCount; ++i) {
        GameObject* layout = scene.CreateObject("Level " + std::to_string(i), levels->transform());
        // The layout stays inactive while its descriptor is added and filled, and nothing in this
        // function activates it.
        layout->SetActive(false);
        if (i == b.level) chosen = layout;
    }
    // A level outside 1 to kLevelCount matches no layout and ends here, before any data is read.
    if (!chosen) return;
    auto data = LevelData::LoadCareer();
    if (!data) {
        Log::Error(data.error());
        GamePlayHud::DataError(b.hud, data.error());
        return;
    }
    // A broken soldier table is refused like the level's own data, not played without soldiers.
    SoldierLevels::Loaded soldiers = SoldierLevels::LoadGame();
    if (!soldiers.table) {
        Log::Error(soldiers.error);
        GamePlayHud::DataError(b.hud, soldiers.error);
        return;
    }
    WaveTable::Loaded waves = WaveTable::Load();
    if (!waves) {
        Log::Error(waves.error());
        GamePlayHud::DataError(b.hud, waves.error());
        return;
    }
    auto* stats = chosen->AddComponent<LevelStats>();
    FillDescriptor(*stats, b);
    // An empty string means success. On an error the descriptor is destroyed again, so a partly
    // filled one is not left on the layout.
    if (std::string error = LevelData::Apply(*data, b.level, *stats, FinderFor(scene, b, chosen));
        !error.empty()) {
        Log::Error(error);
        GamePlayHud::DataError(b.hud, error);
        Object::Destroy(stats);
        return;
    }
    const LevelData::CareerLevel& entry = data->Level(b.level);
    // The intro page is optional in the data; a level without one gets no page.
    if (entry.introPage) GamePlayHud::IntroPage(b.hud, b.level, entry.introPage->title);
    // The level's soldiers, gathered round its city point on the navigation mesh built above.
    std::vector<Vector3> positions;
    for (const Ref<Transform>& p : b.gm->CityPositions)
        if (p) positions.push_back(p->position());
    std::vector<GameObject*> placed = SoldierPlacement::Place(scene, b.level, positions, *soldiers.table);
    // Where the intro plays, the soldiers wait with the other enemies under the enemies' root.
    if (LevelIntro::Plays(b.mode, b.level) && b.gm->AIObj)
        for (GameObject* soldier : placed)
            soldier->transform()->SetParent(b.gm->AIObj->transform());
    LevelWaves::Career(scene, *b.gm, *waves, b.level);
}

// Each form carries its own Creeper health; the bar of each form follows it, and a switch of form
// hands the health over.
template <typename BarT>
void CreeperHealth(Scene& scene, GameObject* form, Ref<GameObject>& holder, const Ref<GameObject>& bar,
                   const Ref<GameObject>& wreck) {
    // A missing form is skipped and leaves the holder empty. A missing bar still lets the form
    // have its health.
    if (!form) return;
    GameObject* o = scene.CreateObject(std::string(WorldNames::kHealthforCreeper), form->transform());
    auto* health = o->AddComponent<Health>();
    health->particlefordeath = wreck;
    holder = R(o);
    // The holder has to be assigned before this, because the bar takes it as its target.
    if (bar) bar->AddComponent<BarT>()->Target = holder;
}

// Both forms get their health before any data is checked, so they have it even if the level's data
// is refused. The template names are listed early too, which is why the failure paths below clear
// them.
void CreeperLayout(Scene& scene, LevelBuild& b) {
    CreeperHealth<HealthBarCreeper>(scene, b.gm->PlayerRobot.get(), b.gm->HealthRobot, b.gm->healthbarCreeper,
                                    b.gm->particlefordead);
    CreeperHealth<HealthBarCreeperScorpio>(scene, b.gm->crocPlayer.get(), b.gm->Healthscorpio,
                                           b.gm->healthbarCreeperScorpio, b.gm->particlefordead1);
    // Only the robot's health starts active, as the two forms are not in play together.
    if (b.gm->Healthscorpio) b.gm->Healthscorpio->SetActive(false);
    GameObject* parent = scene.CreateObject("ParentofCreeperlevel");
    b.gm->ParentofCreeperlevel = R(parent);
    b.gm->CityCreeperLevels.resize(LevelData::kLevelCount);
    b.gm->CityLevelsCreeperInstruction.resize(LevelData::kLevelCount);
    // Levels count from 1 and the list from 0, so level 3 is stored at index 2.
    for (int i = 1; i <= LevelData::kLevelCount; ++i)
        b.gm->CityCreeperLevels[static_cast<size_t>(i - 1)] = LevelProps::CreeperTemplateName(i);
    // Guards the level - 1 indexing below: level 0 would turn into a huge unsigned index.
    if (b.level < 1 || b.level > LevelData::kLevelCount) return;
    auto data = LevelData::LoadCreeper();
    if (!data) {
        Log::Error(data.error());
        GamePlayHud::DataError(b.hud, data.error());
        // The names point to templates that are registered only further down, so they are removed
        // when that point is not reached.
        b.gm->CityCreeperLevels.clear();
        return;
    }
    // A broken line-up is refused like the level's own data, not played without droids.
    CreeperDroids::Loaded droids = CreeperDroids::LoadGame();
    if (!droids.table) {
        Log::Error(droids.error);
        GamePlayHud::DataError(b.hud, droids.error);
        b.gm->CityCreeperLevels.clear();
        return;
    }
    // Registers shared copies, which can live on after this function returns. The local data is
    // copied, not moved, because the lines below still read it.
    LevelProps::RegisterCreeperTemplates(std::make_shared<LevelData::Creeper>(*data),
                                         std::make_shared<CreeperDroids>(*droids.table));
    const auto& points = b.gm->CityPositions;
    // Moves the parent to the level's own city point: level 3 uses the third point. With too few
    // points, or an empty one, the parent keeps the position it was created with.
    if (static_cast<size_t>(b.level) <= points.size() && points[static_cast<size_t>(b.level - 1)])
        parent->transform()->SetPosition(points[static_cast<size_t>(b.level - 1)]->position());
    // Only the chosen level's slot is filled; the others keep the empty references made by resize.
    b.gm->CityLevelsCreeperInstruction[static_cast<size_t>(b.level - 1)] =
        R(GamePlayHud::CreeperInstruction(b.hud, b.level, data->Level(b.level).instruction));
    if (GameObject* holder = b.gm->Timecreeper.get()) {
        auto* timer = holder->AddComponent<TimerForCreeper>();
        // The timer receives the times of all levels in data order, not just the current one.
        for (const LevelData::CreeperLevel& entry : data->levels)
            timer->timeTotal.push_back(entry.timeTotal);
        timer->timeText = R(holder->GetComponent<Text>());
        // Writes the level's full time at once, so the label already reads correctly before the
        // timer has changed it.
        if (timer->timeText)
            timer->timeText->text = TimerForCreeper::TimeText(data->Level(b.level).timeTotal);
    }
}

// This mode has a single layout and reads no level number. As in Career, the data and the waves
// must both load before the descriptor is added.
void ScorpianLayout(Scene& scene, LevelBuild& b) {
    GameObject* levels = scene.CreateObject("scorpianmodelvls");
    b.gm->scorpianmodelvls = R(levels);
    b.gm->EnemySpawnerScorpianmode = R(LevelProps::Spawner(scene, "EnemySpawnerScorpianmode"));
    GameObject* layout = scene.CreateObject("Scorpian Layout", levels->transform());
    layout->SetActive(false);
    auto data = LevelData::LoadScorpian();
    if (!data) {
        Log::Error(data.error());
        GamePlayHud::DataError(b.hud, data.error());
        return;
    }
    WaveTable::Loaded waves = WaveTable::Load();
    if (!waves) {
        Log::Error(waves.error());
        GamePlayHud::DataError(b.hud, waves.error());
        return;
    }
    auto* stats = layout->AddComponent<LevelStatsscorpian>();
    stats->Player = R(b.player);
    stats->Controls = R(b.hud.controls);
    stats->MissionStatementtxt = R(b.hud.missionText);
    if (std::string error = LevelData::Apply(*data, *stats, FinderFor(scene, b, layout)); !error.empty()) {
        Log::Error(error);
        GamePlayHud::DataError(b.hud, error);
        Object::Destroy(stats);
        return;
    }
    // Reached only after the layout was applied without error, so a refused level gets no waves.
    LevelWaves::Scorpian(scene, *b.gm, *waves);
}

}  // namespace

void GamePlayScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    PersistentObjects::Ensure(scene);
    ModeSelectionScene::EnsureMenuSounds();
    EnsureLevelSounds();
    // Opened on its own the level has no choice to read: Career level 1.
    if (SelectionRecord::modeNumber < KillGoals::kCareerMode ||
        SelectionRecord::modeNumber > KillGoals::kScorpianMode)
        SelectionRecord::modeNumber = KillGoals::kCareerMode;
    // Each step copies this pointer, which keeps the record alive for as long as a queued step
    // still needs it, even after Build has returned. The scene is captured by reference and must
    // outlive the steps.
    auto b = std::make_shared<LevelBuild>();
    // Read after the mode has been brought into range, so exactly one of the three layouts in the
    // last step applies.
    b->mode = SelectionRecord::modeNumber;
    b->level = GameManager::SelectedLevel();

    // Queued first, so the city's root is there for the next step to find by name.
    CityBuilder::AddSteps(build);
    build.Step([&scene, b] {
        for (GameObject* root : scene.GetRootGameObjects())
            if (root->name() == "City") b->city = root;
        Controllers(scene, *b);
    });
    build.Step([&scene, b] {
        // Needs the manager and UI manager from the step before. Its canvas is then used by the
        // combat HUD, and its other widgets by the layouts in the last step.
        b->hud = GamePlayHud::Build(scene, *b->gm, *b->ui, b->mode, b->level);
        MapShapes(*b);
        CombatHud::Build(scene, b->hud.canvas, b->player);
        LevelIntro::Build(scene, *b->gm, *b->ui, b->mode, b->level);
    });
    // Comes after the HUD because the layouts fill its panels, attach to its health bars and
    // timer, and show their data errors on it.
    build.Step([&scene, b] {
        if (b->mode == KillGoals::kCareerMode) CareerLayout(scene, *b);
        if (b->mode == KillGoals::kCreeperMode) CreeperLayout(scene, *b);
        if (b->mode == KillGoals::kScorpianMode) ScorpianLayout(scene, *b);
    });
}

}  // namespace titan
