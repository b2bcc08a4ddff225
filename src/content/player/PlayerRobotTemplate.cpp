/*
 * Assembles the player's robot in code and puts it into a scene ready to play. Build makes the
 * body: controller, model, trigger volumes, health, motor, guns, fists and blade. Spawn calls
 * Build, then adds what needs a finished robot, namely the camera, the HUD, the scorpion and the
 * two transform bodies, and connects the aim references. Register offers the bare robot as a
 * template, and RegisterProjectiles supplies the bullet, rocket and blast that the weapons refer
 * to by name.
 */
#include "content/player/PlayerRobotTemplate.h"

#include "combat/DamageCounter.h"
#include "content/PrimitiveShape.h"
#include "content/RobotModel.h"
#include "content/WeaponModel.h"
#include "content/player/ScorpionTemplate.h"
#include "content/player/TransformBody.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kits/camera/SmoothFollow.h"
#include "kits/minimap/Minimap.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/Projectile.h"
#include "kits/shooter/ShooterInput.h"
#include "kits/shooter/ShooterMotor.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/shooter/WeaponInventory.h"
#include "play/Tuning.h"
#include "world/WorldLayers.h"

namespace titan {
namespace {

GameObject* Shape(Scene& scene, Transform* parent, const char* name, PrimitiveType type, const Vector3& at,
                  const Vector3& scale, const std::shared_ptr<Material>& material) {
    return PrimitiveShape::Make(scene, parent, name, type, at, scale, material);
}

// Unlit, so tracers, flames and the blade's edge keep their colour whatever the scene's lighting.
std::shared_ptr<Material> Glow(const Color& c) {
    auto m = Material::Create(c);
    m->unlit = true;
    return m;
}

// The name is also used as the tag, so renaming a volume changes what tag checks see. The caller
// adds the collider.
GameObject* Volume(Scene& scene, Transform* parent, const char* name, const Vector3& at) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetTag(name);
    o->SetLayer(PlayerRobotTemplate::kLayer);
    o->transform()->SetLocalPosition(at);
    return o;
}

// A contact volume ahead of the robot that a swing switches on: whatever enters it takes the
// game's contact damage.
GameObject* StrikeVolume(Scene& scene, Transform* parent, const char* name, const Vector3& at, float radius) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetLayer(WorldLayers::kStrike);
    o->transform()->SetLocalPosition(at);
    // Kinematic and without gravity, the body stays with its parent instead of falling or being
    // pushed about.
    auto* body = o->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* shape = o->AddComponent<SphereCollider>();
    shape->SetRadius(radius);
    shape->SetIsTrigger(true);
    o->AddComponent<DamageCounter>();
    o->SetActive(false);  // out only while a swing lasts
    return o;
}

// The clip is made on the first swing and found by name after that. The source is looked up on the
// weapon's own object, so a weapon without an AudioSource swings silently.
void SwingSound(MeleeWeapon& weapon) {
    if (!AudioClips::Has(PlayerRobotTemplate::kSwingSound))
        AudioClips::Register(
            AudioClip::Sweep(PlayerRobotTemplate::kSwingSound, 420.0f, 90.0f, 0.18f, Waveform::Saw, 0.35f));
    if (auto* source = weapon.GetComponent<AudioSource>())
        source->PlayOneShot(PlayerRobotTemplate::kSwingSound);
}

// What each firearm fires, per weapon-screen index (0 is the fists); how it feels is Tuning's.
constexpr const char* kProjectiles[WeaponModel::kCount] = {
    nullptr, PlayerRobotTemplate::kBulletTemplate, PlayerRobotTemplate::kRocketTemplate,
    PlayerRobotTemplate::kBulletTemplate, PlayerRobotTemplate::kBulletTemplate};
// Build reads kProjectiles and the tuned guns with the same index, so the weapon count and the
// tuning count must agree. Adding a weapon on one side only stops the compile here.
static_assert(WeaponModel::kCount == Tuning::kGunCount);

void RegisterProjectiles() {
    ObjectTemplates::Register(PlayerRobotTemplate::kBulletTemplate, [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(PlayerRobotTemplate::kBulletTemplate, parent);
        GameObject* tracer = Shape(scene, o->transform(), "Tracer", PrimitiveType::Capsule, Vec3::zero,
                                   {0.12f, 0.5f, 0.12f}, Glow(Color(1.0f, 0.85f, 0.35f, 1.0f)));
        // A capsule is long along y. Turning it 90 degrees about x lays it along z, the direction
        // in which the shot points.
        tracer->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        o->AddComponent<Projectile>()->lifetime = 3.0f;
        return o;
    });
    ObjectTemplates::Register(PlayerRobotTemplate::kRocketTemplate, [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(PlayerRobotTemplate::kRocketTemplate, parent);
        GameObject* body = Shape(scene, o->transform(), "Body", PrimitiveType::Capsule, Vec3::zero,
                                 {0.35f, 0.7f, 0.35f}, Material::Create(Color(0.5f, 0.52f, 0.5f, 1.0f)));
        body->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        // Sits behind the body, since forward is positive z.
        Shape(scene, o->transform(), "Flame", PrimitiveType::Sphere, {0, 0, -0.8f}, Vector3(0.45f),
              Glow(Color(1.0f, 0.55f, 0.1f, 1.0f)));
        o->AddComponent<Projectile>()->lifetime = 6.0f;
        return o;
    });
    ObjectTemplates::Register(PlayerRobotTemplate::kBlastTemplate, [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(PlayerRobotTemplate::kBlastTemplate, parent);
        auto fire = Glow(Color(1.0f, 0.6f, 0.15f, 0.85f));
        // Starts at the same 0.85 as the colour's alpha, so the two should be changed together.
        fire->SetFloat("_Fade", 0.85f);
        Shape(scene, o->transform(), "Fireball", PrimitiveType::Sphere, Vec3::zero, Vector3(6.0f), fire);
        return o;
    });
}

}  // namespace

// Builds the robot without a camera, so the motor's camera transform and the aim of the guns and
// the thrower are left unset; Spawn fills them in. The order matters in one place: the model must
// be in and named before the melee weapons look up its arm.
GameObject* PlayerRobotTemplate::Build(Scene& scene, Transform* parent, int skin) {
    constexpr float kMiddle = kHeight * 0.5f;  // the capsule's middle above the feet
    GameObject* robot = scene.CreateObject(kName, parent);
    robot->SetTag("Player");
    robot->SetLayer(kLayer);
    Transform* t = robot->transform();
    // The root stands at the robot's feet: the controller's capsule is lifted half its height.
    auto* cc = robot->AddComponent<CharacterController>();
    // Widths here are written for the unscaled model and multiplied by kModelScale, while heights
    // come from kHeight, which is used as it stands.
    cc->SetRadius(0.9f * kModelScale);
    cc->SetHeight(kHeight);
    cc->SetCenter({0, kHeight * 0.5f, 0});
    // Soldiers and walkers steer round the robot instead of into its legs.
    auto* obstacle = robot->AddComponent<NavMeshObstacle>();
    // Wider than the controller's 0.9, which leaves a margin of 0.4 times the model scale between
    // the capsule and whoever steers round it.
    obstacle->radius = 1.3f * kModelScale;
    obstacle->height = kHeight;
    cc->stepOffset = 0.7f;
    if (GameObject* model = RobotModel::Build(scene, skin, t)) {
        // The name is part of the path "Model/ArmRight" used for both swing pivots below. The
        // scale goes on the model and not on the root, so the controller and the volumes keep the
        // sizes set here.
        model->SetName("Model");
        model->transform()->SetLocalScale(Vector3(kModelScale));
    }

    // Three volumes round the body, told apart by their tags: a small sphere at the chest, a box
    // at the head and a wide sphere of radius 4. All are triggers, so they report contact without
    // blocking movement.
    GameObject* detector = Volume(scene, t, "DroidDetector", {0, kMiddle + 0.3f, 0});
    auto* detectorShape = detector->AddComponent<SphereCollider>();
    detectorShape->SetRadius(1.0f);
    detectorShape->SetIsTrigger(true);
    GameObject* head = Volume(scene, t, "head", {0, kHeight - 0.5f, 0});
    auto* headShape = head->AddComponent<BoxCollider>();
    headShape->SetSize(Vector3(0.9f, 0.8f, 0.9f) * kModelScale);
    headShape->SetIsTrigger(true);
    GameObject* sphere = Volume(scene, t, "PlayerSphare", {0, kMiddle, 0});
    auto* sphereShape = sphere->AddComponent<SphereCollider>();
    sphereShape->SetRadius(4.0f);
    sphereShape->SetIsTrigger(true);

    auto* health = robot->AddComponent<CharacterHealth>();
    health->isPlayer = true;
    // Tuning is read while building, so a change made later reaches the next robot and not the
    // speeds and weapon values already set on this one.
    const Tuning& tuning = Tuning::Get();
    auto* motor = robot->AddComponent<ShooterMotor>();
    motor->walkSpeed = tuning.robot.walkSpeed;
    motor->runSpeed = tuning.robot.runSpeed;
    motor->turnSpeed = tuning.robot.turnSpeed;
    auto* inventory = robot->AddComponent<WeaponInventory>();
    inventory->startSlot = WeaponInventory::kBareHands;
    auto* thrower = robot->AddComponent<GrenadeThrower>();
    thrower->blastTemplate = kBlastTemplate;

    GameObject* holder = scene.CreateObject("WeaponHolder", t);
    holder->transform()->SetLocalPosition({0.75f * kModelScale, kMiddle + 0.4f, 0.7f * kModelScale});
    // Index 0 is the fists, which are built separately below, so the guns start at 1. Object names
    // run one ahead of the index: index 1 becomes "Gun2".
    for (int i = 1; i < WeaponModel::kCount; ++i) {
        GameObject* slotObject = scene.CreateObject("Gun" + std::to_string(i + 1), holder->transform());
        if (GameObject* model = WeaponModel::Build(scene, i, slotObject->transform()))
            model->transform()->SetLocalScale(Vector3(1.4f * kModelScale));
        // The muzzle hangs on the slot and not on the scaled model, so its offset is multiplied by
        // the scale here. It exists even when no model was built.
        GameObject* muzzle = scene.CreateObject("Muzzle", slotObject->transform());
        muzzle->transform()->SetLocalPosition(Vector3(0, 0.1f, 1.5f) * kModelScale);
        auto* gun = slotObject->AddComponent<Gun>();
        const Tuning::Gun& tune = tuning.guns[i];
        gun->slot = i;  // weapon-screen index 1 to 3 are firearm slots 1 to 3
        gun->damage = tune.damage;
        gun->fireRate = tune.fireRate;
        // The gun starts with a full magazine.
        gun->magazineSize = gun->rounds = tune.magazine;
        gun->reloadTime = tune.reloadSeconds;
        gun->projectileTemplate = kProjectiles[i];
        gun->projectileSpeed = tune.projectileSpeed;
        // The firing mode comes from the rate: 2 shots a second or fewer is single fire, anything
        // above is automatic. Tuning a rate across that limit changes how the trigger behaves as
        // well as the speed.
        gun->automatic = tune.fireRate > 2.0f;
        gun->muzzle = muzzle->transform();
        gun->owner = robot;
        inventory->Add(gun);
    }
    // Bare hands punch with the right arm: two blows put a soldier down. The fist reaches across
    // the crosshair line, which runs a shoulder's width to the robot's right.
    Physics::IgnoreLayerCollision(WorldLayers::kStrike, WorldLayers::kIgnoreRaycast);
    GameObject* fistsObject = scene.CreateObject("Fists", t);
    auto* fists = fistsObject->AddComponent<MeleeWeapon>();
    fists->owner = robot;
    fists->cooldown = tuning.fists.cooldown;
    fists->strikeTime = tuning.fists.strikeSeconds;
    // Centred 1.0 to the right with radius 1.8, the sphere spans -0.8 to 2.8 sideways, which takes
    // in the camera's shoulder offset of 2.2. Forward it covers 1.6 to 5.2.
    fists->strikeVolume =
        StrikeVolume(scene, fistsObject->transform(), "FistStrike", {1.0f, 1.2f, 3.4f}, 1.8f);
    fists->swingPivot = t->Find("Model/ArmRight");
    fists->onSwingHook = SwingSound;
    // SwingSound plays through this source.
    fistsObject->AddComponent<AudioSource>();
    // The fists have a field of their own; the guns and the blade go in through Add.
    inventory->fists = fists;

    GameObject* blade = scene.CreateObject("MeleeBlade", holder->transform());
    // The edge is 2.2 long and centred 1.1 ahead, so it begins at the grip's centre and extends
    // forward.
    Shape(scene, blade->transform(), "Edge", PrimitiveType::Cube, Vector3(0, 0, 1.1f) * kModelScale,
          Vector3(0.12f, 0.35f, 2.2f) * kModelScale, Glow(Color(0.55f, 0.95f, 1.0f, 1.0f)));
    Shape(scene, blade->transform(), "Grip", PrimitiveType::Cube, Vec3::zero,
          Vector3(0.25f, 0.25f, 0.5f) * kModelScale, RobotModel::TrimMaterial(skin));
    // Its strike volume is attached to the robot's root and not to the blade, so the reach stays
    // fixed in front of the robot however the blade object is moved or switched. Centred at 3.4
    // with radius 2.0, it covers 1.4 to 5.4 ahead.
    auto* melee = blade->AddComponent<MeleeWeapon>();
    melee->owner = robot;
    melee->cooldown = tuning.blade.cooldown;
    melee->strikeTime = tuning.blade.strikeSeconds;
    // The blade sweeps wider than a fist.
    melee->strikeVolume = StrikeVolume(scene, t, "BladeStrike", {0.4f, 1.3f, 3.4f}, 2.0f);
    melee->swingPivot = t->Find("Model/ArmRight");
    melee->swingAngle = -100.0f;
    melee->onSwingHook = SwingSound;
    blade->AddComponent<AudioSource>();
    inventory->Add(melee);
    thrower->hand = holder->transform();
    robot->AddComponent<ShooterInput>();
    return robot;
}

// The mask keeps every layer except the robot's own, so the camera's collision check does not stop
// at the body it circles. For a layer 3, ~(1 << 3) clears just bit 3.
void PlayerRobotTemplate::RigOrbit(ThirdPersonCamera& orbit, Transform* robot) {
    orbit.target = robot;
    orbit.pivotHeight = kHeight * 0.5f + 2.0f;
    orbit.distance = 11.0f;
    orbit.shoulderOffset = 2.2f;
    orbit.collisionMask = ~(1 << kLayer);
}

// The template uses skin 0 and has no camera or HUD; a playable robot with a chosen skin comes
// from Spawn.
void PlayerRobotTemplate::Register() {
    ObjectTemplates::Register(kName, [](Scene& scene, Transform* parent) { return Build(scene, parent, 0); });
    RegisterProjectiles();
}

GameObject* PlayerRobotTemplate::Spawn(Scene& scene, const Vector3& position, const Quaternion& rotation,
                                       int skin) {
    // The bullet's key stands for all three templates, as they are registered together. This lets
    // Spawn work even when Register was not called.
    if (!ObjectTemplates::Has(kBulletTemplate)) RegisterProjectiles();
    GameObject* robot = nullptr;
    GameObject* cam = nullptr;
    {
        // Fields are wired before any Awake runs.
        Engine* engine = Engine::Current();
        // Must be paired with EndBuild below, so no early return may be added in between. Without
        // a current engine the same objects are still built, just outside a build bracket.
        if (engine) engine->BeginBuild();
        robot = Build(scene, nullptr, skin);
        // Only the heading is kept, so a tilted start rotation does not tip the robot over. The
        // lift of 0.1 starts the feet just clear of the ground.
        Vector3 yawOnly = Mathf::EulerAngles(rotation);
        robot->transform()->SetPositionAndRotation(position + Vec3::up * 0.1f, Mathf::Euler(0, yawOnly.y, 0));

        cam = scene.CreateObject("robotCam");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = 1500.0f;
        auto* orbit = cam->AddComponent<ThirdPersonCamera>();
        RigOrbit(*orbit, robot->transform());
        // The orbit starts with the robot's heading, so the first view looks the way the robot
        // faces.
        orbit->yaw = yawOnly.y;
        auto* follow = cam->AddComponent<SmoothFollow>();
        follow->target = robot->transform();
        // This shares the camera object with the orbit, so it starts off to keep the two from both
        // moving the camera.
        follow->SetFollowing(false);
        follow->SetEnabled(false);  // the game switches it on for its own shots

        // These are the references Build had to leave open. The components are used without a
        // check because Build has just added them to this robot.
        robot->GetComponent<ShooterMotor>()->cameraTransform = cam->transform();
        robot->GetComponent<ShooterMotor>()->aiming = true;
        robot->GetComponent<GrenadeThrower>()->aim = cam->transform();
        for (Gun* gun : robot->GetComponentsInChildren<Gun>(true))
            gun->aim = cam->transform();

        GameObject* hud = scene.CreateObject("RobotHud");
        hud->SetLayer(5);
        hud->AddComponent<RectTransform>();
        hud->AddComponent<Canvas>()->sortingOrder = 5;
        GameObject* cross = scene.CreateObject("Crosshair", hud->transform());
        auto* crossRect = cross->AddComponent<RectTransform>();
        crossRect->sizeDelta = {80, 80};
        cross->AddComponent<Crosshair>();
        GameObject* mapObject = scene.CreateObject("Minimap", hud->transform());
        auto* mapRect = mapObject->AddComponent<RectTransform>();
        // Anchor and pivot are both the top right corner, so the position of -30 is a margin from
        // that corner. The map covers 30 to 330 from the top and right edges.
        mapRect->SetAnchors({1, 1}, {1, 1});
        mapRect->pivot = {1, 1};
        mapRect->anchoredPosition = {-30, -30};
        mapRect->sizeDelta = {300, 300};
        auto* map = mapObject->AddComponent<Minimap>();
        map->follow = robot->transform();
        // Each entry pairs a tag with the colour and size of its marker, so objects with other
        // tags are not listed here.
        map->markerTags = {{"Enemy", Color(1.0f, 0.25f, 0.2f, 1.0f), 6.0f},
                           {"DroidEnemy", Color(1.0f, 0.55f, 0.1f, 1.0f), 6.0f}};

        // Comes after the camera, which it is given, and after the robot is placed, since it
        // copies the robot's level rotation. It stands at the exact position, without the 0.1
        // lift.
        GameObject* croc = ScorpionTemplate::Build(scene, skin, cam);
        croc->transform()->SetPositionAndRotation(position, robot->transform()->rotation());
        // One body for each direction of the change, both set at the spawn point. Only the
        // position is set here, not the heading.
        TransformBody::Build(scene, TransformBody::kToScorpion, skin, true)
            ->transform()
            ->SetPosition(position);
        TransformBody::Build(scene, TransformBody::kToRobot, skin, false)->transform()->SetPosition(position);
        if (engine) engine->EndBuild();
    }
    // Only the robot is returned; the camera, HUD, scorpion and transform bodies are separate
    // top-level or independently built objects and are not removed by destroying it.
    return robot;
}

}  // namespace titan
