/*
 * Registers the scorpion's projectiles, flashes and claw sweep as object templates, and assembles
 * the scorpion itself from model, controller, trigger volumes and combat components. The controls
 * receive template names rather than objects, so the templates must be registered before a shot is
 * spawned; Build sees to that. Guns, laser and thrown ball are tied to joints of the model, found
 * by path, and so move with its poses. The finished scorpion is handed back switched off.
 */
#include "content/player/ScorpionTemplate.h"

#include "combat/AbilitiesHandler.h"
#include "combat/CrocShootingControls.h"
#include "combat/MissileMover.h"
#include "combat/Particlecollision.h"
#include "combat/PlayerBulletMover.h"
#include "combat/ScorpianSuperPower.h"
#include "content/PrimitiveShape.h"
#include "content/RobotModel.h"
#include "content/player/ScorpionAnimator.h"
#include "content/player/ScorpionModel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "frontend/SelectionRecord.h"
#include "play/KillGoals.h"
#include "world/WorldLayers.h"

namespace titan {
namespace {

// The scorpion's projectile numbers, in one place.
struct Shot {
    // Radius and mass go to the physics body, the other three to the mover component.
    float radius, mass, speed, damage;
    int lifetime;
};
constexpr Shot kBulletShot{0.12f, 0.1f, 80.0f, 10.0f, 3};
constexpr Shot kMissileShot{0.3f, 0.1f, 60.0f, 40.0f, 6};
constexpr Shot kBallShot{0.9f, 1.0f, 30.0f, 60.0f, 5};
// Sets both the drawn beam and its hit box, so that they stay the same length.
constexpr float kLaserLength = 40.0f;
// Shared by the drawn disc and the sphere that hurts, so that the sweep reaches as far as it
// looks.
constexpr float kSwingRadius = 5.0f;
constexpr float kBurstSeconds = 1.0f;

// Unlit, so the colour does not depend on the scene's light. The fade is set only below 1;
// otherwise the material keeps its own value.
std::shared_ptr<Material> Glow(const Color& c, float fade = 1.0f) {
    auto m = Material::Create(c);
    m->unlit = true;
    if (fade < 1.0f) m->SetFloat("_Fade", fade);
    return m;
}

GameObject* Shape(Scene& scene, Transform* parent, const char* name, PrimitiveType type, const Vector3& at,
                  const Vector3& scale, const std::shared_ptr<Material>& material) {
    return PrimitiveShape::Make(scene, parent, name, type, at, scale, material);
}

// The part the shots have in common: a body and a solid sphere on the root. The caller hangs the
// visible shape under it and adds the mover.
GameObject* Projectile(Scene& scene, Transform* parent, const char* name, const Shot& shot, bool gravity) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(gravity);
    body->SetMass(shot.mass);
    o->AddComponent<SphereCollider>()->SetRadius(shot.radius);
    return o;
}

// A trigger that hurts what enters it, on its own kinematic body so it leaves the scorpion's
// controller alone.
void HurtVolume(GameObject* o) {
    // Adds no collider: the caller has to give the object one and make it a trigger.
    o->SetLayer(WorldLayers::kStrike);
    auto* body = o->AddComponent<Rigidbody>();
    // Kinematic, so physics does not push it and it goes where its parent goes.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    o->AddComponent<Particlecollision>();
}

// A picture only, with no collider and no timer.
GameObject* Effect(Scene& scene, Transform* parent, const char* name, const Color& color, float size) {
    GameObject* o = scene.CreateObject(name, parent);
    Shape(scene, o->transform(), "Flash", PrimitiveType::Sphere, Vec3::zero, Vector3(size),
          Glow(color, 0.8f));
    return o;
}

// The name doubles as the tag, so renaming a volume also changes what others recognise it by. The
// caller adds the collider.
GameObject* Volume(Scene& scene, Transform* parent, const char* name, const Vector3& at) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetTag(name);
    o->SetLayer(ScorpionTemplate::kLayer);
    o->transform()->SetLocalPosition(at);
    return o;
}

void RegisterSounds() {
    // The first sound stands in for all four, which makes a repeated call harmless.
    if (AudioClips::Has(ScorpionTemplate::kStepRight)) return;
    AudioClips::Register(AudioClip::NoiseBurst(ScorpionTemplate::kStepRight, 0.07f, 0.02f));
    AudioClips::Register(AudioClip::NoiseBurst(ScorpionTemplate::kStepLeft, 0.06f, 0.02f));
    // The two form changes mirror each other: this one falls from 520 to 140, the way back rises
    // from 140 to 520.
    AudioClips::Register(
        AudioClip::Sweep(ScorpionTemplate::kToScorpionSound, 520.0f, 140.0f, 1.0f, Waveform::Saw, 0.25f));
    AudioClips::Register(
        AudioClip::Sweep(ScorpionTemplate::kToRobotSound, 140.0f, 520.0f, 1.0f, Waveform::Saw, 0.25f));
}

// The beam runs along the gun's +Y (its firing line); its hit volume is a child, so it goes out
// with the beam.
void Laser(Scene& scene, Transform* gun, ScorpianSuperPower& power, const Color& color) {
    GameObject* beam = scene.CreateObject("LaserEffects", gun);
    // The cylinder is two units tall unscaled, so half the length as its scale gives the full 40.
    // Its centre at 1.4 + 20 = 21.4 makes the beam start at 1.4, the muzzle's place on the gun.
    const float half = kLaserLength * 0.5f;
    Shape(scene, beam->transform(), "Beam", PrimitiveType::Cylinder, {0, 1.4f + half, 0}, {0.5f, half, 0.5f},
          Glow(color, 0.6f));
    Shape(scene, beam->transform(), "Core", PrimitiveType::Cylinder, {0, 1.4f + half, 0},
          {0.18f, half, 0.18f}, Glow(Color(1.0f, 1.0f, 1.0f, 1.0f)));
    GameObject* hit = scene.CreateObject("LaserEffectsCollider", beam->transform());
    hit->transform()->SetLocalPosition({0, 1.4f + half, 0});
    auto* box = hit->AddComponent<BoxCollider>();
    box->SetSize({1.5f, kLaserLength, 1.5f});
    box->SetIsTrigger(true);
    HurtVolume(hit);
    // Volume and beam are switched off separately, so turning on the beam alone shows it without
    // hurting anything. Both are handed to the power, which needs the two references to switch
    // them.
    hit->SetActive(false);
    beam->SetActive(false);
    power.LaserEffects = Ref<GameObject>(beam);
    power.LaserEffectsCollider = Ref<GameObject>(hit);
}

}  // namespace

// Each template is a function that runs anew for every spawn, so one may name another that is
// registered further down, as the missile does with its burst.
void ScorpionTemplate::Register() {
    RegisterSounds();
    ObjectTemplates::Register(kBullet, [](Scene& scene, Transform* parent) {
        GameObject* o = Projectile(scene, parent, kBullet, kBulletShot, false);
        GameObject* tracer = Shape(scene, o->transform(), "Tracer", PrimitiveType::Capsule, Vec3::zero,
                                   {0.16f, 0.6f, 0.16f}, Glow(Color(1.0f, 0.9f, 0.4f, 1.0f)));
        // A capsule stands along Y; this lays it along Z.
        tracer->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        auto* mover = o->AddComponent<PlayerBulletMover>();
        mover->Lifetime = kBulletShot.lifetime;
        mover->Speed = kBulletShot.speed;
        mover->damage = kBulletShot.damage;
        return o;
    });
    ObjectTemplates::Register(kMissile, [](Scene& scene, Transform* parent) {
        GameObject* o = Projectile(scene, parent, kMissile, kMissileShot, false);
        GameObject* body = Shape(scene, o->transform(), "Body", PrimitiveType::Capsule, Vec3::zero,
                                 {0.3f, 0.6f, 0.3f}, Material::Create(Color(0.55f, 0.56f, 0.58f, 1.0f)));
        body->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        // Sits behind the body on -Z, since the missile's nose is +Z.
        Shape(scene, o->transform(), "Flame", PrimitiveType::Sphere, {0, 0, -0.7f}, Vector3(0.4f),
              Glow(Color(1.0f, 0.55f, 0.1f, 1.0f)));
        auto* mover = o->AddComponent<MissileMover>();
        mover->Lifetime = kMissileShot.lifetime;
        mover->Speed = kMissileShot.speed;
        mover->damage = kMissileShot.damage;
        mover->collisionEffect = kMissileBurst;
        return o;
    });
    ObjectTemplates::Register(kBall, [](Scene& scene, Transform* parent) {
        // A heavy ball of energy: it arcs down under gravity and bursts on what it meets.
        GameObject* o = Projectile(scene, parent, kBall, kBallShot, true);
        // The sphere primitive is one unit across, so twice the radius, 1.8, makes the visible
        // ball fill its collider.
        Shape(scene, o->transform(), "Ball", PrimitiveType::Sphere, Vec3::zero,
              Vector3(kBallShot.radius * 2.0f), Glow(Color(0.5f, 1.0f, 0.6f, 1.0f), 0.85f));
        auto* mover = o->AddComponent<MissileMover>();
        mover->Lifetime = kBallShot.lifetime;
        mover->Speed = kBallShot.speed;
        mover->damage = kBallShot.damage;
        mover->collisionEffect = kMissileBurst;
        return o;
    });
    ObjectTemplates::Register(kMissileBurst, [](Scene& scene, Transform* parent) {
        GameObject* o = Effect(scene, parent, kMissileBurst, Color(1.0f, 0.6f, 0.15f, 1.0f), 3.0f);
        // The countdown is set as the burst is built, so each one removes itself after a second.
        Object::Destroy(o, kBurstSeconds);
        return o;
    });
    ObjectTemplates::Register(kBulletMuzzle, [](Scene& scene, Transform* parent) {
        return Effect(scene, parent, kBulletMuzzle, Color(1.0f, 0.85f, 0.4f, 1.0f), 0.7f);
    });
    ObjectTemplates::Register(kMissileMuzzle, [](Scene& scene, Transform* parent) {
        return Effect(scene, parent, kMissileMuzzle, Color(1.0f, 0.5f, 0.15f, 1.0f), 1.3f);
    });
    ObjectTemplates::Register(kSwingEffect, [](Scene& scene, Transform* parent) {
        // The claws' sweep: a flat ring ahead that hurts what it catches.
        GameObject* o = scene.CreateObject(kSwingEffect, parent);
        // Centred 3 m ahead with a radius of 5, so the sweep covers from 2 m behind the origin to
        // 8 m in front.
        Shape(scene, o->transform(), "Sweep", PrimitiveType::Cylinder, {0, 1.5f, 3.0f},
              {kSwingRadius * 2.0f, 0.05f, kSwingRadius * 2.0f}, Glow(Color(0.6f, 0.95f, 1.0f, 1.0f), 0.35f));
        // The trigger sits on a child at the disc's own offset; the two positions have to be
        // changed together.
        GameObject* hit = scene.CreateObject("SwingHit", o->transform());
        hit->transform()->SetLocalPosition({0, 1.5f, 3.0f});
        auto* sphere = hit->AddComponent<SphereCollider>();
        sphere->SetRadius(kSwingRadius);
        sphere->SetIsTrigger(true);
        HurtVolume(hit);
        return o;
    });
}

// Model, volumes and components are made first and then wired to each other. `camera` is only
// referred to, not created here.
GameObject* ScorpionTemplate::Build(Scene& scene, int skin, GameObject* camera) {
    // Tests one template for the whole set, so the others must be registered along with it.
    if (!ObjectTemplates::Has(kBullet)) Register();
    GameObject* croc = scene.CreateObject(kName);
    croc->SetTag("Player");
    croc->SetLayer(kLayer);
    Transform* t = croc->transform();
    auto* cc = croc->AddComponent<CharacterController>();
    // Height is twice the radius, so the capsule is in effect a ball, and the centre at 1.7 rests
    // it on the ground.
    cc->SetRadius(1.7f);
    cc->SetHeight(3.4f);
    cc->SetCenter({0, 1.7f, 0});
    cc->stepOffset = 0.7f;
    auto* obstacle = croc->AddComponent<NavMeshObstacle>();
    // Wider than the controller's 1.7, so that agents give the spread legs more room.
    obstacle->radius = 2.6f;
    obstacle->height = 3.4f;

    GameObject* model = ScorpionModel::Build(scene, skin, t);
    auto* animator = croc->AddComponent<Animator>();
    // The walk is chosen once, here: a mode change after the build does not swap the controller.
    animator->SetController(
        ScorpionAnimator::Controller(SelectionRecord::modeNumber == KillGoals::kScorpianMode));

    // The three volumes are triggers, so they report contact without blocking. The detector is a
    // tight ball in the body, the head a box over the face, and the last a wide sphere round the
    // whole scorpion.
    auto* detector = Volume(scene, t, "DroidDetector", {0, 1.9f, 0})->AddComponent<SphereCollider>();
    detector->SetRadius(1.2f);
    detector->SetIsTrigger(true);
    auto* head = Volume(scene, t, "head", {0, 1.7f, 2.4f})->AddComponent<BoxCollider>();
    head->SetSize({1.6f, 1.0f, 1.2f});
    head->SetIsTrigger(true);
    auto* sphere = Volume(scene, t, "PlayerSphare", {0, 2.0f, 0})->AddComponent<SphereCollider>();
    sphere->SetRadius(4.5f);
    sphere->SetIsTrigger(true);

    auto* feet = croc->AddComponent<AudioSource>();
    feet->playOnAwake = false;
    auto* controls = croc->AddComponent<CrocShootingControls>();
    controls->anim = Ref<Animator>(animator);
    controls->scorpionCam = Ref<GameObject>(camera);
    // From here on these are names of templates that Register provides.
    controls->player_Bullet = kBullet;
    controls->missile = kMissile;
    controls->bulletEffect = kBulletMuzzle;
    controls->missileEffect = kMissileMuzzle;
    controls->Particleforswing = kSwingEffect;
    // Follows the nested tail joints, so it has to change with the number of segments or their
    // names.
    Transform* gun = model->transform()->Find("Torso/Tail/T0/T1/T2/T3/T4/Gun");
    // Without a gun or muzzle the list of spawn points simply stays empty.
    if (Transform* muzzle = gun ? gun->Find(ScorpionModel::kMuzzle) : nullptr)
        controls->bullets_spawnPoints.emplace_back(muzzle);
    controls->footAudio = {kStepRight, kStepLeft};
    controls->footAudioSource = Ref<AudioSource>(feet);

    auto* power = croc->AddComponent<ScorpianSuperPower>();
    power->BallThroughEffects = kBall;
    // The point hangs from the torso, so a throw follows the body's lift and pitch.
    if (Transform* point = model->transform()->Find(std::string("Torso/") + ScorpionModel::kBallPoint)) {
        point->SetLocalRotation(Mathf::Euler(-12, 0, 0));  // thrown a little upwards
        power->BallThroughEffectsGeneratePoint = Ref<Transform>(point);
    }
    // The same visor colour that lights the eyes and gun bores, so the beam matches the skin.
    const Color beam = RobotModel::SkinOf(skin).visor;
    if (gun) Laser(scene, gun, *power, beam);

    auto* rope = croc->AddComponent<LineRenderer>();
    rope->material = Glow(Color(0.85f, 0.9f, 1.0f, 1.0f));
    auto* swing = croc->AddComponent<AbilitiesHandler>();
    swing->Player = Ref<GameObject>(croc);
    // Last, after all the wiring is done; it is up to the caller to switch the form on.
    croc->SetActive(false);
    return croc;
}

}  // namespace titan
