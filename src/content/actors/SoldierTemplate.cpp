/*
 * Builds a soldier out of primitive shapes and components, and registers it under two names,
 * rifleman and gunner, along with the bullet, bursts and sounds it uses. Instantiating a soldier
 * by name runs Build, which makes the jointed figure first, then the weapons, the separate timer
 * gun, the hit box, the player sensor and the health bar, and last the controller, which is given
 * references to parts made before it. Bullets, bursts and sounds are passed on as names, so
 * Register has to have filed them before a soldier uses them.
 */
#include "content/actors/SoldierTemplate.h"
#include "content/UiKit.h"

#include "content/PrimitiveShape.h"

#include <memory>

#include "actors/Bullet.h"
#include "actors/Enemy_Controller.h"
#include "actors/PlayerDetect.h"
#include "actors/ShootGun.h"
#include "actors/SoldierAimRig.h"
#include "content/actors/SoldierAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/shooter/ShotFlash.h"
#include "play/Tuning.h"
#include "world/WorldCanvasOcclusion.h"
#include "world/WorldLayers.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

GameObject* Shape(Scene& scene, Transform* parent, const char* name, PrimitiveType type, const Vector3& at,
                  const Vector3& scale, const std::shared_ptr<Material>& material) {
    return PrimitiveShape::Make(scene, parent, name, type, at, scale, material);
}

// An empty pivot: turning it swings whatever hangs below it about this point, which is how the
// poses move the limbs.
GameObject* Joint(Scene& scene, Transform* parent, const char* name, const Vector3& at) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
}

// Unlit, so the colour looks the same whatever the scene's lighting.
std::shared_ptr<Material> Glow(const Color& c) {
    auto m = Material::Create(c);
    m->unlit = true;
    return m;
}

struct Look {
    Color uniform, vest, skin, gun;
};

// The gun points along its own +z, with the barrel ahead of the origin and the stock behind it.
GameObject* Rifle(Scene& scene, Transform* parent, const char* name, const Vector3& at, const Look& look) {
    GameObject* gun = Joint(scene, parent, name, at);
    auto metal = Material::Create(look.gun);
    Shape(scene, gun->transform(), "Barrel", PrimitiveType::Cube, {0, 0, 0.25f}, {0.06f, 0.07f, 0.7f}, metal);
    Shape(scene, gun->transform(), "Stock", PrimitiveType::Cube, {0, -0.05f, -0.12f}, {0.07f, 0.14f, 0.25f},
          metal);
    Shape(scene, gun->transform(), "Magazine", PrimitiveType::Cube, {0, -0.12f, 0.12f}, {0.05f, 0.16f, 0.08f},
          metal);
    return gun;
}

// The health bar hangs above the head on a world-space canvas; canvas units are centimetres.
Image* HealthBar(Scene& scene, Transform* parent) {
    Image* fill = UiKit::MakeWorldBar(scene, parent, SoldierTemplate::kHeight + 0.35f, {90.0f, 11.0f}, 4.0f,
                                      "Health_Bar", Color(0.85f, 0.15f, 0.12f, 1.0f))
                      .fillImage;
    // A horizontally filled image shows a value by how much of its width is drawn, so the
    // controller needs only this one image.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    return fill;
}

void RegisterEffects() {
    ObjectTemplates::Register(SoldierTemplate::kBullet, [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(SoldierTemplate::kBullet, parent);
        GameObject* tracer = Shape(scene, o->transform(), "Tracer", PrimitiveType::Capsule, Vec3::zero,
                                   {0.07f, 0.25f, 0.07f}, Glow(Color(1.0f, 0.45f, 0.2f, 1.0f)));
        // A capsule stands along y; the quarter turn lays the tracer along the bullet's z axis.
        tracer->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(1.0f);
        // No gravity, so the shot does not drop on its way; the trigger collider below reports
        // contacts without knocking things about.
        body->SetUseGravity(false);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(0.12f);
        sphere->SetIsTrigger(true);
        o->AddComponent<Bullet>()->hitparticles = SoldierTemplate::kSpark;
        o->AddComponent<ShotFlash>()->flash = SoldierTemplate::kShotFlash;
        return o;
    });
    // The inner lambda copies its captures because it runs after this call has returned. For name
    // only the pointer is copied, so pass a constant that lasts as long as the registration, not
    // the text of a temporary string.
    auto burst = [](const char* name, const Color& color, float size, float life) {
        ObjectTemplates::Register(name, [=](Scene& scene, Transform* parent) {
            GameObject* o = scene.CreateObject(name, parent);
            Shape(scene, o->transform(), "Glow", PrimitiveType::Sphere, Vec3::zero, Vector3(size),
                  Glow(color));
            // Scheduled at creation, so each burst removes itself and nothing has to keep track of
            // it: the shot flash is gone after 0.07 s, the blast after 0.5 s.
            Object::Destroy(o, life);
            return o;
        });
    };
    burst(SoldierTemplate::kSpark, Color(1.0f, 0.8f, 0.3f, 1.0f), 0.5f, 0.2f);
    burst(SoldierTemplate::kFlash, Color(1.0f, 0.95f, 0.6f, 1.0f), 0.6f, 0.15f);
    burst(SoldierTemplate::kShotFlash, Color(1.0f, 0.85f, 0.4f, 1.0f), 0.35f, 0.07f);
    burst(SoldierTemplate::kBlast, Color(1.0f, 0.5f, 0.1f, 0.9f), 2.2f, 0.5f);
}

void RegisterSounds() {
    // The clips are generated here and filed under the names that Build gives to ShootGun and the
    // controller.
    AudioClips::Register(AudioClip::NoiseBurst(SoldierTemplate::kShotSound, 0.12f, 0.04f, 0.35f));
    AudioClips::Register(AudioClip::Sweep(SoldierTemplate::kHitSound, 420.0f, 180.0f, 0.15f));
    AudioClips::Register(AudioClip::NoiseBurst(SoldierTemplate::kDeathSound, 0.5f, 0.2f, 0.5f));
}

}  // namespace

GameObject* SoldierTemplate::Build(Scene& scene, Transform* parent, const char* name, bool gunner) {
    const Look look = gunner ? Look{Color(0.22f, 0.24f, 0.2f, 1), Color(0.1f, 0.1f, 0.1f, 1),
                                    Color(0.55f, 0.4f, 0.3f, 1), Color(0.15f, 0.15f, 0.17f, 1)}
                             : Look{Color(0.35f, 0.42f, 0.25f, 1), Color(0.28f, 0.3f, 0.2f, 1),
                                    Color(0.85f, 0.65f, 0.5f, 1), Color(0.2f, 0.2f, 0.22f, 1)};
    GameObject* root = scene.CreateObject(name, parent);
    root->SetTag(std::string(WorldTags::kEnemy));
    Transform* t = root->transform();

    // Figure: joints at shoulders and hips so the poses can swing the limbs.
    auto cloth = Material::Create(look.uniform);
    auto vest = Material::Create(look.vest);
    auto skin = Material::Create(look.skin);
    // Same height as kHipHeight in SoldierAnimator, whose poses overwrite this position. The
    // boots' centres hang 0.86 below, at 0.04, which puts the root's origin at ground level.
    GameObject* hips = Joint(scene, t, "Hips", {0, 0.9f, 0});
    Transform* h = hips->transform();
    Shape(scene, h, "Torso", PrimitiveType::Cube, {0, 0.33f, 0}, {0.46f, 0.56f, 0.26f}, cloth);
    Shape(scene, h, "Vest", PrimitiveType::Cube, {0, 0.36f, 0.02f}, {0.5f, 0.36f, 0.3f}, vest);
    Shape(scene, h, "Head", PrimitiveType::Sphere, {0, 0.76f, 0}, Vector3(0.24f), skin);
    Shape(scene, h, "Helmet", PrimitiveType::Sphere, {0, 0.82f, -0.01f}, {0.29f, 0.18f, 0.3f}, vest);
    // SoldierAnimator finds these joints under Hips by name and skips one it cannot find, so a
    // renamed limb would stay still. ArmR must also exist before the weapon is hung on it further
    // down.
    for (auto [side, x] : {std::pair{"ArmL", -0.3f}, std::pair{"ArmR", 0.3f}}) {
        GameObject* arm = Joint(scene, h, side, {x, 0.56f, 0});
        Shape(scene, arm->transform(), "Arm", PrimitiveType::Capsule, {0, -0.27f, 0}, {0.12f, 0.28f, 0.12f},
              cloth);
        Shape(scene, arm->transform(), "Hand", PrimitiveType::Sphere, {0, -0.56f, 0}, Vector3(0.1f), skin);
    }
    for (auto [side, x] : {std::pair{"LegL", -0.12f}, std::pair{"LegR", 0.12f}}) {
        GameObject* leg = Joint(scene, h, side, {x, 0.0f, 0});
        Shape(scene, leg->transform(), "Leg", PrimitiveType::Capsule, {0, -0.45f, 0}, {0.16f, 0.45f, 0.16f},
              cloth);
        Shape(scene, leg->transform(), "Boot", PrimitiveType::Cube, {0, -0.86f, 0.05f}, {0.14f, 0.1f, 0.26f},
              vest);
    }

    // The standing rifle rides the right hand; the crouching one is only shown by crouch poses.
    GameObject* armR = h->Find("ArmR")->gameObject();
    GameObject* weapon = Rifle(scene, armR->transform(), "Weapon", {-0.05f, -0.56f, 0.05f}, look);
    weapon->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));  // along the arm when it points ahead
    GameObject* crouchWeapon = Rifle(scene, h, "Crouch_Weapon", {0.2f, 0.2f, 0.3f}, look);
    crouchWeapon->SetActive(false);
    GameObject* aimPoint = Joint(scene, weapon->transform(), "Aim_Point", {0, 0, 0.65f});
    GameObject* muzzle = Shape(scene, weapon->transform(), "Muzzle", PrimitiveType::Sphere, {0, 0, 0.66f},
                               Vector3(0.16f), Glow(Color(1.0f, 0.85f, 0.4f, 1.0f)));
    // Starts hidden. ShootGun and the controller both get a reference to this one object.
    muzzle->SetActive(false);

    // The gun's timer fires straight ahead from chest height, wherever the arms are.
    GameObject* gun = Joint(scene, t, "Gun", {0.2f, 1.35f, 0.3f});
    // The timer's shots leave from here. As a child of Gun it turns with that joint, while the
    // weapon's own Aim_Point goes to the controller.
    GameObject* gunAim = Joint(scene, gun->transform(), "GunAim", {0, 0, 0.4f});
    gun->AddComponent<AudioSource>();
    auto* shoot = gun->AddComponent<ShootGun>();
    shoot->Aim_Point = Ref<GameObject>(gunAim);
    shoot->Muzzle = Ref<GameObject>(muzzle);
    shoot->Bullet = kBullet;
    shoot->Fire_Sound = kShotSound;
    shoot->isMac = true;
    gun->AddComponent<SoldierAimRig>();

    // The hit box sits on the soldier's own object, on a kinematic body: the guns' hit message
    // goes to the struck collider's object, and the contact damage to the body's.
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic, so collisions and forces do not push the soldier; the NavMeshAgent added below
    // does the moving.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({0.7f, kHeight, 0.55f});
    // The root's origin is at the feet, so the box is raised by half its height to span 0 to
    // kHeight.
    box->SetCenter({0, kHeight * 0.5f, 0});

    // The sensor is a child with its own collider, which lets it have its own layer and radius
    // while the hit box stays on the root.
    GameObject* detect = scene.CreateObject("PlayerDetect", t);
    // Sensors live on the ignore-raycast layer: shots fly through them and fists do not strike them.
    detect->SetLayer(WorldLayers::kIgnoreRaycast);
    auto* sphere = detect->AddComponent<SphereCollider>();
    sphere->SetRadius(kDetectRadius);
    sphere->SetIsTrigger(true);
    // It only ever reacts to the player's forms, which walk on the collector layer: a crowd of
    // soldiers' spheres must not pair with each other, their bodies, their shots or the city.
    sphere->SetTriggerLayers(WorldLayers::Mask(WorldLayers::kCollector));
    sphere->SetTriggerMeetsStatic(false);
    sphere->SetTriggerMeetsTriggers(false);
    detect->AddComponent<PlayerDetect>();

    Image* bar = HealthBar(scene, t);

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = kHeight;
    agent->speed = Tuning::Get().soldiers.walkSpeed;
    agent->stoppingDistance = 1.0f;
    root->AddComponent<Animator>()->SetController(SoldierAnimator::Controller());
    root->AddComponent<AudioSource>();

    auto* c = root->AddComponent<Enemy_Controller>();
    c->Weapon = Ref<GameObject>(weapon);
    auto* rig = gun->GetComponent<SoldierAimRig>();
    rig->soldier = Ref<Enemy_Controller>(c);
    rig->arm = Ref<Transform>(armR->transform());
    c->Crouch_Weapon = Ref<GameObject>(crouchWeapon);
    c->Aim_Point = Ref<GameObject>(aimPoint);
    c->Muzzle = Ref<GameObject>(muzzle);
    c->Bullet = kBullet;
    c->Health_Bar = Ref<Image>(bar);
    c->Particlefordeath = kBlast;
    c->flash = kFlash;
    c->hit_sound = kHitSound;
    c->death_sound = kDeathSound;
    c->Fire_Sound = kShotSound;
    // These numbers hold for soldiers instantiated directly. SoldierPlacement overwrites
    // destroyPoints, range2, Walk_Time and E_B from the level's band, so there a gunner's 55 gives
    // way to the band's range2, while cacShoot keeps the value set here.
    c->destroyPoints = gunner ? 150 : 100;
    c->range2 = gunner ? 55.0f : 45.0f;
    c->Walk_Time = 3.0f;
    c->cacShoot = gunner;
    c->E_B = E_Behave::Walk;
    return root;
}

// SoldierPlacement calls this when the rifleman's name is not registered and checks no other, so
// the templates and sounds have to be filed together here. The lambdas run Build afresh for each
// soldier.
void SoldierTemplate::Register() {
    ObjectTemplates::Register(
        kRifleman, [](Scene& scene, Transform* parent) { return Build(scene, parent, kRifleman, false); });
    ObjectTemplates::Register(
        kGunner, [](Scene& scene, Transform* parent) { return Build(scene, parent, kGunner, true); });
    RegisterEffects();
    RegisterSounds();
}

}  // namespace titan
