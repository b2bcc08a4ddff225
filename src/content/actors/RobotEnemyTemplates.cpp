/*
 * Registers the templates from which robot enemies, their missiles, blasts, sounds, the armoured
 * car and its wreck are spawned by name. Registering reads the tuning table, or falls back on
 * built-in numbers, and stores factories that run later, each time something is spawned. A robot's
 * factory builds the model, scales it, fits a capsule around it and then wires health bar,
 * animator and guns into the firing component. Robot and missile templates are linked only through
 * their names, so both come from the same naming functions.
 */
#include "content/actors/RobotEnemyTemplates.h"
#include "content/UiKit.h"

#include <algorithm>
#include <memory>

#include "actors/EnemyFireGrounded.h"
#include "actors/EnemyFireGroundedRobot2.h"
#include "actors/EnemyMissileMover.h"
#include "actors/GunsClipSoundManager.h"
#include "content/PrimitiveShape.h"
#include "content/actors/RobotEnemyAnimator.h"
#include "content/actors/RobotEnemyModel.h"
#include "content/actors/RobotEnemyTable.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "world/WorldCanvasOcclusion.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

// Makes a new material on each call, so the parts of one object that should share a glow must be
// given the same pointer.
std::shared_ptr<Material> Glow(const Color& c) {
    auto m = Material::Create(c);
    m->unlit = true;
    return m;
}

// Kinds 4 and 8 carry mini-guns: quick small rounds instead of missiles.
bool Rapid(int kind) {
    // Has to match the rows of the model table that use Arm::MiniGun. It chooses the round's size
    // and look, the firing sound and the built-in rates, but not whether a barrel spins; that
    // follows from the model itself.
    return kind == 4 || kind == 8;
}

// The health slider floats over the robot on a world-space canvas; canvas units are centimetres.
Slider* HealthSlider(Scene& scene, Transform* parent, float height, float width, float health,
                     GameObject*& canvasOut) {
    // Width arrives in metres and is multiplied by 100 for the canvas: 1.6 becomes 160 units. The
    // bar floats 0.6 above the height passed in.
    const UiKit::WorldBar bar = UiKit::MakeWorldBar(scene, parent, height + 0.6f, {width * 100.0f, 18.0f},
                                                    4.0f, "Fill", Color(0.95f, 0.3f, 0.1f, 1.0f));
    GameObject* canvasObject = bar.canvas;
    RectTransform* frt = bar.fill;
    // The bar is for display only: its images take no pointer hits, and the slider below cannot be
    // dragged.
    bar.backImage->raycastTarget = false;
    bar.fillImage->raycastTarget = false;

    auto* slider = canvasObject->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillRect = Ref<RectTransform>(frt);
    // The maximum goes first, so that the full health already lies within the slider's range when
    // the value is set.
    slider->SetMaxValue(health);
    slider->SetValue(health);
    canvasOut = canvasObject;
    return slider;
}

void RegisterMissile(int kind, const RobotEnemyTable::Kind& tune) {
    const std::string name = RobotEnemyTemplates::MissileOf(kind);
    const bool rapid = Rapid(kind);
    // The factory runs long after this function has returned, so it captures its name and numbers
    // by value.
    ObjectTemplates::Register(name, [name, tune, rapid](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(1.0f);  // the push of Speed flies it at Speed m/s
        body->SetUseGravity(false);
        // A trigger: a volley's shots fly side by side without striking each other; the mover's
        // look-ahead meets everything solid.
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(rapid ? 0.1f : 0.15f);
        sphere->SetIsTrigger(true);
        auto* mover = o->AddComponent<EnemyMissileMover>();
        mover->Speed = tune.missileSpeed;
        mover->damage = tune.missileDamage;
        mover->Lifetime = tune.missileLifetime;
        mover->collisionEffect = RobotEnemyTemplates::kMissileBurst;
        Transform* t = o->transform();
        if (rapid) {
            // A capsule stands along Y, so it is turned a quarter about X to point along Z, the
            // line of flight. The shell below is turned the same way, with its flame behind at
            // negative Z and its tip in front.
            GameObject* tracer =
                PrimitiveShape::Make(scene, t, "Tracer", PrimitiveType::Capsule, Vec3::zero,
                                     {0.12f, 0.45f, 0.12f}, Glow(Color(1.0f, 0.8f, 0.3f, 1)));
            tracer->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        } else {
            GameObject* shell =
                PrimitiveShape::Make(scene, t, "Shell", PrimitiveType::Capsule, Vec3::zero,
                                     {0.22f, 0.4f, 0.22f}, Material::Create(Color(0.3f, 0.3f, 0.32f, 1)));
            shell->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
            PrimitiveShape::Make(scene, t, "Flame", PrimitiveType::Sphere, {0, 0, -0.45f},
                                 {0.3f, 0.3f, 0.55f}, Glow(Color(1.0f, 0.55f, 0.15f, 1)));
            PrimitiveShape::Make(scene, t, "Tip", PrimitiveType::Sphere, {0, 0, 0.38f}, Vector3(0.16f),
                                 Glow(Color(1.0f, 0.25f, 0.15f, 1)));
        }
        // Runs after the parts are made, because it only reaches renderers that already exist
        // under the missile.
        for (auto* r : o->GetComponentsInChildren<MeshRenderer>())
            r->castShadows = false;
        return o;
    });
}

void RegisterEffects() {
    // `lift` raises the glow off the spawn point: a robot's death blast is spawned at its feet.
    auto burst = [](const char* name, const Color& color, float size, float life, float lift) {
        // Copies the pointer and not the text of the name, so only strings that live as long as
        // the template may be passed in.
        ObjectTemplates::Register(name, [=](Scene& scene, Transform* parent) {
            GameObject* o = scene.CreateObject(name, parent);
            PrimitiveShape::Make(scene, o->transform(), "Glow", PrimitiveType::Sphere, {0, lift, 0},
                                 Vector3(size), Glow(color));
            // The delayed destroy is set at the moment of spawning, so a blast clears itself away
            // and its spawner need not keep track of it.
            Object::Destroy(o, life);
            return o;
        });
    };
    burst(RobotEnemyTemplates::kMissileBurst, Color(1.0f, 0.6f, 0.2f, 1.0f), 1.2f, 0.25f, 0.0f);
    // With a diameter of 6 and a lift of 3.5 the glow spans 0.5 to 6.5 above the robot's feet.
    burst(RobotEnemyTemplates::kDeathBlast, Color(1.0f, 0.5f, 0.1f, 1.0f), 6.0f, 0.6f, 3.5f);
    burst(RobotEnemyTemplates::kCarBlast, Color(1.0f, 0.45f, 0.1f, 1.0f), 5.0f, 0.6f, 0.0f);
}

void RegisterSounds() {
    // The clips are registered under the names that Build gives to the firing component, so sound
    // and robot meet only by name.
    AudioClips::Register(AudioClip::NoiseBurst(RobotEnemyTemplates::kVolleySound, 0.3f, 0.1f, 0.45f));
    AudioClips::Register(AudioClip::NoiseBurst(RobotEnemyTemplates::kMiniGunSound, 0.1f, 0.03f, 0.35f));
    AudioClips::Register(AudioClip::NoiseBurst(RobotEnemyTemplates::kDeathSound, 0.9f, 0.35f, 0.6f));
}

// An armoured walker-tank of the second kind: it only holds health and leaves a wreck.
GameObject* BuildCar(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject(RobotEnemyTemplates::kCar, parent);
    root->SetTag(std::string(WorldTags::kEnemyCar));
    Transform* t = root->transform();
    auto hull = Material::Create(Color(0.35f, 0.38f, 0.3f, 1));
    auto dark = Material::Create(Color(0.12f, 0.12f, 0.12f, 1));
    auto glow = Glow(Color(1.0f, 0.3f, 0.2f, 1));
    PrimitiveShape::Make(scene, t, "Hull", PrimitiveType::Cube, {0, 1.3f, 0}, {3.2f, 1.2f, 5.0f}, hull);
    PrimitiveShape::Make(scene, t, "Deck", PrimitiveType::Cube, {0, 2.1f, -0.4f}, {2.4f, 0.6f, 3.0f}, hull);
    PrimitiveShape::Make(scene, t, "Turret", PrimitiveType::Cylinder, {0, 2.6f, 0}, {1.8f, 0.35f, 1.8f},
                         dark);
    GameObject* gun = PrimitiveShape::Make(scene, t, "Gun", PrimitiveType::Cylinder, {0, 2.65f, 2.0f},
                                           {0.35f, 1.4f, 0.35f}, dark);
    gun->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
    PrimitiveShape::Make(scene, t, "Lamp", PrimitiveType::Cube, {0, 1.5f, 2.52f}, {2.0f, 0.2f, 0.06f}, glow);
    for (float x : {-1.75f, 1.75f})
        PrimitiveShape::Make(scene, t, "Track", PrimitiveType::Cube, {x, 0.55f, 0}, {0.7f, 1.1f, 5.4f}, dark);
    // The solid body: 4.2 wide and 5.4 long, the outer edges of the two tracks (1.75 + 0.35 = 2.1
    // to each side). The centre at half the height puts its underside on the ground.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({4.2f, 3.0f, 5.4f});
    box->SetCenter({0, 1.5f, 0});
    // A second collider around the same centre. As a trigger it reports overlaps without blocking
    // movement, so the box alone stops things.
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(3.0f);
    sphere->SetCenter({0, 1.5f, 0});
    sphere->SetIsTrigger(true);
    GameObject* canvas = nullptr;
    // The 600 here is the bar's full mark and must equal enemyHealth below, or the bar would not
    // start full and in step.
    Slider* slider = HealthSlider(scene, t, 3.0f, 3.0f, 600.0f, canvas);
    auto* c = root->AddComponent<EnemyFireGroundedRobot2>();
    c->enemyHealth = 600.0f;
    c->destroyPoints = 200;
    c->mainCanvas = Ref<GameObject>(canvas);
    c->healthSlider = Ref<Slider>(slider);
    c->blast = RobotEnemyTemplates::kCarBlast;
    c->destroyedEnemy = RobotEnemyTemplates::kCarWreck;
    return root;
}

// The wreck appears 3.5 m over the car's place; its burnt hull sits that far below its origin.
GameObject* BuildWreck(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject(RobotEnemyTemplates::kCarWreck, parent);
    Transform* t = root->transform();
    auto burnt = Material::Create(Color(0.1f, 0.09f, 0.08f, 1));
    auto ember = Glow(Color(0.9f, 0.3f, 0.05f, 1));
    // Brings the parts back down from the spawn height. With a lift of 3.5 the hull's centre is at
    // -2.7 from the origin, which is 0.8 above the ground.
    constexpr float kDown = -EnemyFireGroundedRobot2::kSpawnLift;
    PrimitiveShape::Make(scene, t, "Hull", PrimitiveType::Cube, {0, kDown + 0.8f, 0}, {3.2f, 1.0f, 5.0f},
                         burnt)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 6});
    PrimitiveShape::Make(scene, t, "Turret", PrimitiveType::Cylinder, {0.8f, kDown + 0.5f, -2.6f},
                         {1.7f, 0.3f, 1.7f}, burnt)
        ->transform()
        ->SetLocalEulerAngles({70, 0, 20});
    PrimitiveShape::Make(scene, t, "Embers", PrimitiveType::Sphere, {0, kDown + 1.3f, 0.5f},
                         {1.6f, 0.5f, 2.0f}, ember);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({3.4f, 1.4f, 5.2f});
    // Half the box's height above kDown, so its underside lies on the ground the car stood on.
    box->SetCenter({0, kDown + 0.7f, 0});
    return root;
}

RobotEnemyTable BuiltIn() {
    RobotEnemyTable table;
    for (int k = 1; k <= RobotEnemyTable::kKindCount; ++k) {
        RobotEnemyTable::Kind& kind = table.kinds[static_cast<size_t>(k - 1)];
        kind.scale = 0.9f + 0.12f * static_cast<float>(k - 1);
        kind.enemyHealth = 300.0f + 250.0f * static_cast<float>(k - 1);
        kind.destroyPoints = 150 + 60 * (k - 1);
        kind.fireRate = Rapid(k) ? 0.4f : 1.8f;
        kind.fireRateSound = Rapid(k) ? 0.2f : 0.9f;
        kind.missileDamage = Rapid(k) ? 3.0f : 6.0f;
    }
    return table;
}

}  // namespace

std::string RobotEnemyTemplates::NameOf(int kind) {
    return "RobotEnemy" + std::to_string(kind);
}

// Used both to register the missile and to fill the robot's bullet field; the two must give the
// same text for a shot to find its template.
std::string RobotEnemyTemplates::MissileOf(int kind) {
    return "RobotEnemyMissile" + std::to_string(kind);
}

// The kind must be 1 to 10, since the table lookup does not check it. Model, capsule, health bar
// and animation speed all use the same scale from the table, so changing that one number keeps
// them in proportion.
GameObject* RobotEnemyTemplates::Build(Scene& scene, Transform* parent, int kind,
                                       const RobotEnemyTable& table) {
    const RobotEnemyTable::Kind& tune = table.For(kind);
    GameObject* root = scene.CreateObject(NameOf(kind), parent);
    root->SetTag(std::string(WorldTags::kEnemy));
    Transform* t = root->transform();
    RobotEnemyModel::Built built = RobotEnemyModel::Build(scene, t, kind);
    // Only the model is scaled, and the gun points below it follow. The root stays at scale 1,
    // which is why the capsule is given sizes already multiplied.
    built.model->transform()->SetLocalScale(Vector3(tune.scale));
    const float height = built.height * tune.scale;
    const float radius = built.radius * tune.scale;

    // The controller is the robot's body: walls and other walkers stop it, and the player's shots
    // strike it.
    auto* cc = root->AddComponent<CharacterController>();
    cc->SetRadius(radius);
    // A capsule cannot be shorter than its two round ends, so the height is at least twice the
    // radius plus 0.1. The centre uses the same value halved, which keeps the bottom at the
    // robot's feet.
    cc->SetHeight(std::max(height, radius * 2.0f + 0.1f));
    cc->SetCenter({0, std::max(height, radius * 2.0f + 0.1f) * 0.5f, 0});
    cc->stepOffset = 0.4f * tune.scale;

    GameObject* canvas = nullptr;
    Slider* slider = HealthSlider(scene, t, height + (built.barrel ? 0.0f : 0.2f), 1.6f * tune.scale,
                                  tune.enemyHealth, canvas);
    auto* animator = root->AddComponent<Animator>();
    // The speed set next is in cycles per second, as one cycle lasts a second. A Sentinel at scale
    // 0.9 walking 1.5 m/s covers 2.34 * 0.9 = 2.106 m a cycle and so plays at about 0.71; the
    // floor of 0.1 keeps the division from running away for tiny strides.
    animator->SetController(RobotEnemyAnimator::Controller());
    // One cycle covers a stride: the feet keep pace with walkSpeed.
    animator->speed = tune.walkSpeed / std::max(built.stride * tune.scale, 0.1f);
    auto* voice = root->AddComponent<AudioSource>();
    // Silent on spawning; sounds are left to be started by the robot's scripts.
    voice->playOnAwake = false;

    // Only models with a mini-gun set barrel, so the others get no spinning component.
    if (built.barrel) {
        auto* spin = root->AddComponent<GunsClipSoundManager>();
        spin->frontRotater = Ref<GameObject>(built.barrel);
        spin->isMiniGun = true;
        spin->fireRateSound = 0.04f;
    }

    auto* c = root->AddComponent<EnemyFireGrounded>();
    // Zero-based, while kinds count from 1.
    c->id = kind - 1;
    c->bullet = MissileOf(kind);
    // Keeps the model's building order, one entry for each gun point.
    for (Transform* gun : built.guns)
        c->bulletSpawnLocation.emplace_back(gun);
    c->fireRate = tune.fireRate;
    c->fireRateSound = tune.fireRateSound;
    c->gunSound = Rapid(kind) ? kMiniGunSound : kVolleySound;
    c->DeathSound = kDeathSound;
    // Squared, to be compared with a squared distance: a range of 30 m becomes 900.
    c->maxRange = tune.range * tune.range;
    c->enemyHealth = tune.enemyHealth;
    c->mainCanvas = Ref<GameObject>(canvas);
    c->healthSlider = Ref<Slider>(slider);
    c->DeadEffect = kDeathBlast;
    c->walkSpeed = tune.walkSpeed;
    c->destroyPoints = tune.destroyPoints;
    c->aimHeight = 2.2f;  // the player robot's chest
    return root;
}

// The robot factories share one copy of the table, which stays alive as long as any of them does,
// so the caller's table may go away after this call. Each missile factory keeps its own copy of
// its kind's numbers.
void RobotEnemyTemplates::Register(const RobotEnemyTable& table) {
    auto shared = std::make_shared<const RobotEnemyTable>(table);
    for (int k = 1; k <= kKindCount; ++k) {
        ObjectTemplates::Register(NameOf(k), [shared, k](Scene& scene, Transform* parent) {
            return Build(scene, parent, k, *shared);
        });
        RegisterMissile(k, table.For(k));
    }
    ObjectTemplates::Register(kCar, BuildCar);
    ObjectTemplates::Register(kCarWreck, BuildWreck);
    RegisterEffects();
    RegisterSounds();
}

void RobotEnemyTemplates::Register() {
    // A missing or faulty file does not stop the game: the error goes to the log and to the
    // player, and the built-in numbers are registered in place of the file's.
    RobotEnemyTable::Loaded loaded = RobotEnemyTable::LoadGame();
    if (!loaded.table) {
        Log::Error(loaded.error);
        PlayerNotices::Post(loaded.error, PlayerNotices::Kind::Error);
        Register(BuiltIn());
        return;
    }
    Register(*loaded.table);
}

}  // namespace titan
