/*
 * Builds droids, wrecks, shots, blasts and hit sparks from primitives and components, and
 * registers the builders under string names. Register loads the tuning table and stores builders
 * that share it; instantiating such a name later runs Build or BuildWreck. Build makes the model
 * first, because the collider, bar, motor, weapon and brain are fitted to the sizes and transforms
 * it returns. A droid refers to its wreck, shot and spark by name, so those names must agree with
 * what is registered.
 */
#include "content/actors/DroidTemplates.h"
#include "content/UiKit.h"

#include <memory>
#include <set>

#include "actors/AI.h"
#include "actors/AIActivator.h"
#include "actors/AISight.h"
#include "actors/DroidDestroyer.h"
#include "actors/DroidHealth.h"
#include "actors/FreeMovementMotor.h"
#include "actors/GatlingWeaponAI.h"
#include "actors/HealthBarCreeper.h"
#include "actors/HoverAttackMoveController.h"
#include "actors/HoverMovementMotor.h"
#include "actors/ProjectileTargetable.h"
#include "actors/ProjectileWeaponAI.h"
#include "actors/ReturnMoveController.h"
#include "actors/StaticAttackController.h"
#include "actors/StaticReturnController.h"
#include "actors/WheelerAttackMoveController.h"
#include "actors/WheelerMovementMotor.h"
#include "content/PrimitiveShape.h"
#include "content/actors/DroidBlast.h"
#include "content/actors/DroidModel.h"
#include "content/actors/DroidTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "world/WorldCanvasOcclusion.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

// Indexed by family number, so the order must match DroidTable::kFamilies and the DroidModel
// family values. These spellings go into template names; the lower-case ones in the table are for
// the JSON file.
constexpr const char* kFamilyNames[] = {"Turret", "Hover", "Wheeler"};
constexpr float kHoverHeight = 2.0f;  // metres over the ground a drone keeps

std::shared_ptr<Material> Glow(const Color& c) {
    auto m = Material::Create(c);
    m->unlit = true;
    return m;
}

// The brain's and motors' classes, named here so that the linker keeps them in the game: nothing
// else names them, and a class left out of the binary would leave every droid asleep.
const TypeInfo* BrainType(std::string_view className) {
    static const TypeInfo* const kTypes[] = {
        &AI::StaticType(),
        &AIActivator::StaticType(),
        &StaticReturnController::StaticType(),
        &StaticAttackController::StaticType(),
        &ReturnMoveController::StaticType(),
        &HoverAttackMoveController::StaticType(),
        &WheelerAttackMoveController::StaticType(),
        &FreeMovementMotor::StaticType(),
        &HoverMovementMotor::StaticType(),
        &WheelerMovementMotor::StaticType(),
    };
    for (const TypeInfo* type : kTypes)
        if (type->name() == className) return type;
    // Falls back to the type registry for a name outside the list. The result may still be null,
    // which AddByName handles.
    return TypeInfo::Find(className);
}

// A class of the droid brain or its motors, set up by name; a class this build lacks is reported once.
Component* AddByName(GameObject* o, const char* className) {
    static std::set<std::string> reported;
    const TypeInfo* type = BrainType(className);
    Component* c = type ? o->AddComponent(*type) : nullptr;
    if (!c && reported.insert(className).second)
        Log::Info(std::string("DroidTemplates: no class ") + className +
                  " in this build; droids go without it");
    return c;
}

// Writes a field by name through the type information. A null component is passed over, which lets
// callers follow AddByName with Set without a test; an unknown field or a refused value is logged
// and the build goes on. The names are plain strings, so renaming a field in one of those classes
// still compiles and shows up as this warning.
void Set(Component* c, const char* field, const Value& v) {
    if (!c) return;
    const FieldInfo* f = c->GetType().FindField(field);
    if (!f || !f->set || !f->set(c, v))
        Log::Warning(std::string("DroidTemplates: ") + c->GetType().name() + " has no settable field " +
                     field);
}

// Rotors spin slowly while the drone idles and fast once it is awake.
void SpinRotors(Transform& brain, float phase, float turns) {
    // The animator sits on the Brain child while the rotors are looked up under the droid, hence
    // the step to the parent.
    Transform* droid = brain.parent();
    if (!droid) return;
    // Even rotors turn one way and odd ones the other. A whole number of turns brings a rotor back
    // to its starting angle at phase 1, so a repeat shows no jump.
    for (int i = 0; i < 4; ++i)
        if (Transform* rotor = droid->Find("Rotor" + std::to_string(i)))
            rotor->SetLocalRotation(Mathf::Euler(0, (i % 2 ? -1.0f : 1.0f) * phase * 360.0f * turns, 0));
}

// Asleep ("Idle") or awake ("Active"), switched by the bool "active"; the brain reads the state.
std::shared_ptr<AnimatorController> Controller(bool rotors) {
    auto c = std::make_shared<AnimatorController>();
    c->Bool("active");
    AnimatorState idle;
    idle.name = "Idle";
    idle.length = 1.0f;
    AnimatorState active;
    active.name = "Active";
    active.length = 0.5f;
    // One turn over a length of 1 against three over a length of 0.5 makes the awake rotors six
    // times as fast. Droids without rotors still get both states, since the brain reads them.
    if (rotors) {
        idle.pose = [](Transform& t, float p) { SpinRotors(t, p, 1.0f); };
        active.pose = [](Transform& t, float p) { SpinRotors(t, p, 3.0f); };
    }
    c->AddState(std::move(idle));
    c->AddState(std::move(active));
    using M = AnimatorConditionMode;
    c->AddTransition({"Idle", "Active", {{M::If, "active", 0.0f}}, false, 1.0f, 0.2f});
    c->AddTransition({"Active", "Idle", {{M::IfNot, "active", 0.0f}}, false, 1.0f, 0.3f});
    return c;
}

// The table colour goes unchanged into the first material; the glow takes a share of its green and
// blue under full red. The default grey of 0.6 gives a glow of (1, 0.55, 0.51).
DroidModel::Palette Colours(const Color& c) {
    return {Material::Create(c), Material::Create(Color(0.13f, 0.14f, 0.16f, 1.0f)),
            Glow(Color(1.0f, 0.25f + 0.5f * c.g, 0.15f + 0.6f * c.b, 1.0f))};
}

DroidModel::Palette Burnt() {
    return {Material::Create(Color(0.12f, 0.1f, 0.09f, 1.0f)),
            Material::Create(Color(0.06f, 0.06f, 0.06f, 1.0f)), Glow(Color(0.9f, 0.35f, 0.08f, 1.0f))};
}

// The bar floats over the droid on a world-space canvas (centimetres) and follows its health.
void HealthBar(Scene& scene, GameObject* root, float height, float width) {
    // The width comes in metres and the canvas counts centimetres, so a bar of 1.4 becomes 140
    // units wide. It hangs half a metre above the given height.
    const UiKit::WorldBar made =
        UiKit::MakeWorldBar(scene, root->transform(), height + 0.5f, {width * 100.0f, 14.0f}, 3.0f, "Fill",
                            Color(0.2f, 0.9f, 0.35f, 1.0f));
    made.backImage->raycastTarget = false;
    made.fillImage->raycastTarget = false;
    auto* bar = made.canvas->AddComponent<HealthBarCreeper>();
    bar->Target = Ref<GameObject>(root);
    bar->FillRect = Ref<RectTransform>(made.fill);
    bar->BackgroundRect = Ref<RectTransform>(made.back);
}

void Shadows(GameObject* o, bool cast) {
    for (auto* r : o->GetComponentsInChildren<MeshRenderer>(true))
        r->castShadows = cast;
}

// A turret is kinematic, so neither gravity nor a collision shifts it. The moving families are
// dynamic, with a mass that grows with scale: at 1.1 a wheeler weighs 66 and a hover drone 22.
Rigidbody* Body(GameObject* root, int family, float scale) {
    auto* body = root->AddComponent<Rigidbody>();
    if (family == DroidModel::kTurret) {
        body->SetIsKinematic(true);
    } else if (family == DroidModel::kHover) {
        // HoverMovementMotor is handed a height to hold, so the body must not fall on its own.
        body->SetUseGravity(false);
        body->SetMass(20.0f * scale);
        body->SetDrag(1.0f);
        body->SetAngularDrag(3.0f);
    } else {
        body->SetMass(60.0f * scale);
        body->SetDrag(0.5f);
        body->SetAngularDrag(2.0f);
        // Rolls and turns, never tips over.
        body->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
    }
    return body;
}

// Builds the half of the droid that senses and decides. Components are created first and wired
// into AI at the end, since AI needs pointers to the behaviours and the activator. A class that
// cannot be added leaves a null, and its link is then skipped.
void Brain(Scene& scene, GameObject* root, int family, const DroidTable::Kind& tune,
           const DroidModel::Built& built) {
    GameObject* brain = scene.CreateObject(DroidTemplates::kBrain, root->transform());
    auto* trigger = brain->AddComponent<SphereCollider>();
    trigger->SetRadius(tune.spotRadius);
    trigger->SetIsTrigger(true);
    brain->AddComponent<Animator>()->SetController(Controller(family == DroidModel::kHover));
    auto* sight = brain->AddComponent<AISight>();
    sight->sight = Ref<Transform>(built.eye);
    sight->rangeMax = tune.sightRange;
    sight->hearingRange = tune.hearingRange;

    Component* ai = AddByName(brain, "AI");
    Component* idle = nullptr;
    Component* attack = nullptr;
    // A turret turns its head in place, so both its behaviours get the head transform and the turn
    // speed here. A drone's turn speed goes to its motor instead.
    if (family == DroidModel::kTurret) {
        idle = AddByName(brain, "StaticReturnController");
        Set(idle, "head", Value(built.head));
        Set(idle, "rotationSpeed", Value(tune.turnSpeed));
        attack = AddByName(brain, "StaticAttackController");
        Set(attack, "head", Value(built.head));
        Set(attack, "rotationSpeed", Value(tune.turnSpeed));
    } else {
        idle = AddByName(brain, "ReturnMoveController");
        attack = AddByName(brain, family == DroidModel::kHover ? "HoverAttackMoveController"
                                                               : "WheelerAttackMoveController");
    }
    // Starts switched off, so that the idle and attack behaviours do not both drive the droid from
    // the outset.
    if (attack) attack->SetEnabled(false);

    GameObject* activatorObject = scene.CreateObject(DroidTemplates::kActivator, root->transform());
    auto* sphere = activatorObject->AddComponent<SphereCollider>();
    // Wider than the spotting sphere, which ReadKind enforces for a loaded file. Were it smaller,
    // the droid would be switched off at distances where it ought to notice the player.
    sphere->SetRadius(tune.activeRadius);
    sphere->SetIsTrigger(true);
    Component* activator = AddByName(activatorObject, "AIActivator");
    Set(activator, "sphereCollider", Value(static_cast<Component*>(sphere)));

    if (ai) {
        Set(ai, "character", Value(root->transform()));
        if (idle) Set(ai, "behaviourOnLostTrack", Value(idle));
        if (attack) Set(ai, "behaviourOnSpotted", Value(attack));
        if (activator) Set(ai, "activator", Value(activator));
    }
}

// Adds the mover to the root, beside the Rigidbody that Body put there. A turret matches neither
// branch and gets no motor.
void Motor(GameObject* root, int family, const DroidTable::Kind& tune, const DroidModel::Built& built) {
    if (family == DroidModel::kHover) {
        Component* motor = AddByName(root, "HoverMovementMotor");
        Set(motor, "hoverHeight", Value(kHoverHeight * tune.scale));
        Set(motor, "flyingSpeed", Value(tune.speed));
        Set(motor, "turningSpeed", Value(tune.turnSpeed));
    } else if (family == DroidModel::kWheeler) {
        // The wheel transforms come from the model, so the motor can roll them. A scale of 1 gives
        // 360 / 3.77, about 95.5 degrees a metre; at 1.3 the larger wheel needs about 73.
        Component* motor = AddByName(root, "WheelerMovementMotor");
        Set(motor, "walkingSpeed", Value(tune.speed));
        Set(motor, "leftWheel", Value(built.leftWheel));
        Set(motor, "rightWheel", Value(built.rightWheel));
        // Degrees per metre rolled: the tyre's rim keeps pace with the ground.
        Set(motor, "wheelMoveSpeed", Value(360.0f / (3.77f * tune.scale)));
    }
}

// Adds the gun the table asks for, then sets through the common WeaponAI base what both sorts
// share. Both branches assign the pointer, so it is not null when the shared settings are written.
void Weapon(GameObject* root, int family, int strength, const DroidTable::Kind& tune,
            const DroidModel::Built& built) {
    WeaponAI* weapon = nullptr;
    if (tune.weapon == DroidTable::Weapon::Gatling) {
        auto* gun = root->AddComponent<GatlingWeaponAI>();
        // A gatling's damage is stored on the gun itself; a launcher's travels with the shot and
        // blast that RegisterShot describes.
        gun->damagePerShot = tune.damage;
        gun->hitParticles = DroidTemplates::kHitSpark;
        for (Transform* muzzle : built.muzzles) {
            GatlingWeaponAI::Barrel barrel;
            barrel.barrel = Ref<Transform>(muzzle);
            gun->barrels.push_back(barrel);
        }
        weapon = gun;
    } else {
        auto* launcher = root->AddComponent<ProjectileWeaponAI>();
        // A template name, not an object. Register stores a shot for launcher kinds under the same
        // test of the weapon field, so the two conditions have to stay in step.
        launcher->projectile = DroidTemplates::ShotOf(family, strength);
        for (Transform* muzzle : built.muzzles)
            launcher->spawnPositions.emplace_back(muzzle);
        weapon = launcher;
    }
    weapon->weaponTransform = Ref<Transform>(built.head);
    weapon->cooldown = tune.cooldown;
    weapon->rangeMax = tune.range;
    weapon->fov = family == DroidModel::kTurret ? 60.0f : 90.0f;
}

// Makes the burnt double of a droid: the same model and scale in dark colours, with a body of its
// own and a fire that waits switched off. The body is not made kinematic, so even a turret's wreck
// is moved by physics.
GameObject* BuildWreck(Scene& scene, Transform* parent, int family, int strength,
                       const DroidTable::Kind& tune) {
    GameObject* root = scene.CreateObject(DroidTemplates::WreckOf(family, strength), parent);
    const DroidModel::Built built =
        DroidModel::Build(scene, root->transform(), static_cast<DroidModel::Family>(family), tune.scale,
                          tune.weapon == DroidTable::Weapon::Launcher, Burnt());
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(40.0f * tune.scale);
    // The solid box is a fifth smaller than the model along each axis. The sphere after it is a
    // trigger and blocks nothing.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(built.size * 0.8f);
    box->SetCenter(built.center);
    auto* near = root->AddComponent<SphereCollider>();
    near->SetRadius(12.0f * tune.scale);
    near->SetIsTrigger(true);
    // Flames over the wreck; they show when it starts to burn.
    GameObject* fire = scene.CreateObject("Fire", root->transform());
    // The position is local to the wreck, so the flames travel with it.
    fire->transform()->SetLocalPosition(built.center + Vector3(0, built.size.y * 0.3f, 0));
    // Tongues of flame of several heights, leaning a little, round a glowing heart.
    const struct {
        Vector3 at;
        float height;
        float lean;
    } tongues[] = {{{0, 0.3f, 0}, 1.5f, 0},
                   {{0.35f, 0.15f, 0.2f}, 0.9f, 14},
                   {{-0.3f, 0.1f, -0.15f}, 1.1f, -12},
                   {{0.05f, 0.1f, -0.4f}, 0.7f, 8}};
    // Counted up while the name is made, so it is already 1 when the first flame picks its colour:
    // Flame0 gets the brighter orange and the others the redder one.
    int n = 0;
    for (const auto& t : tongues) {
        const std::string name = "Flame" + std::to_string(n++);
        GameObject* flame = PrimitiveShape::Make(
            scene, fire->transform(), name.c_str(), PrimitiveType::Cone, t.at * tune.scale,
            Vector3(0.45f * tune.scale, t.height * tune.scale, 0.45f * tune.scale),
            Glow(n == 1 ? Color(1.0f, 0.62f, 0.15f, 1) : Color(1.0f, 0.38f, 0.08f, 1)));
        flame->transform()->SetLocalRotation(Mathf::Euler(t.lean, 0, t.lean * 0.5f));
    }
    PrimitiveShape::Make(scene, fire->transform(), "FlameCore", PrimitiveType::Sphere, Vec3::zero,
                         Vector3(0.6f * tune.scale, 0.35f * tune.scale, 0.6f * tune.scale),
                         Glow(Color(1.0f, 0.85f, 0.35f, 1)));
    // Sits on the fire object, so it stays dark along with the flames while that object is
    // inactive.
    auto* light = fire->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.55f, 0.2f, 1.0f);
    light->intensity = 2.0f;
    light->range = 8.0f * tune.scale;
    auto* destroyer = root->AddComponent<DroidDestroyer>();
    destroyer->effect = Ref<GameObject>(fire);
    destroyer->burnEffects.emplace_back(fire);
    destroyer->addTorque = family != DroidModel::kTurret;
    destroyer->torqueScale = 30.0f * tune.scale;
    destroyer->destructionSpeed = 0.25f;
    fire->SetActive(false);
    return root;
}

// Registers a launcher kind's shot and the blast that the shot names as its explosion. The
// builders run after this call has returned, so they capture copies of the names, damage and range
// and not the tune reference.
void RegisterShot(int family, int strength, const DroidTable::Kind& tune) {
    const std::string shot = DroidTemplates::ShotOf(family, strength);
    const std::string blast = DroidTemplates::BlastOf(family, strength);
    const float damage = tune.damage;
    const float range = tune.range;
    ObjectTemplates::Register(shot, [shot, blast, damage, range](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(shot, parent);
        auto* p = o->AddComponent<ProjectileTargetable>();
        p->speed = 16.0f;
        p->acceleration = 14.0f;
        p->lifeTime = 5.0f;
        // Half as much again as the weapon's range: 40 gives 60.
        p->dist = range * 1.5f;
        p->radius = 0.35f;
        p->explosion = blast;
        p->damageAmount = p->effectDamage = damage;
        GameObject* body =
            PrimitiveShape::Make(scene, o->transform(), "Shell", PrimitiveType::Capsule, Vec3::zero,
                                 {0.2f, 0.35f, 0.2f}, Material::Create(Color(0.25f, 0.25f, 0.28f, 1)));
        // The capsule is longest along its y axis; the quarter turn lays it along z, with the
        // trail behind it at z -0.4.
        body->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        PrimitiveShape::Make(scene, o->transform(), "Trail", PrimitiveType::Sphere, {0, 0, -0.4f},
                             {0.3f, 0.3f, 0.6f}, Glow(Color(0.4f, 0.9f, 1.0f, 1)));
        Shadows(o, false);
        return o;
    });
    ObjectTemplates::Register(blast, [blast, damage](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(blast, parent);
        PrimitiveShape::Make(scene, o->transform(), "Glow", PrimitiveType::Sphere, Vec3::zero, Vector3(2.4f),
                             Glow(Color(0.5f, 0.9f, 1.0f, 1)));
        Shadows(o, false);
        auto* b = o->AddComponent<DroidBlast>();
        b->damage = damage;
        b->radius = 3.0f;
        return o;
    });
}

void RegisterSpark() {
    ObjectTemplates::Register(DroidTemplates::kHitSpark, [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject(DroidTemplates::kHitSpark, parent);
        PrimitiveShape::Make(scene, o->transform(), "Spark", PrimitiveType::Sphere, Vec3::zero,
                             Vector3(0.25f), Glow(Color(1.0f, 0.85f, 0.4f, 1)));
        Shadows(o, false);
        return o;
    });
}

}  // namespace

// Joins family and strength, so NameOf(1, 2) is "DroidHover2". The family indexes an array
// unchecked and must be 0 to 2. Wreck, shot and blast names are built on this one, so a change
// here renames them too.
std::string DroidTemplates::NameOf(int family, int strength) {
    return std::string("Droid") + kFamilyNames[family] + std::to_string(strength);
}

std::string DroidTemplates::WreckOf(int family, int strength) {
    return NameOf(family, strength) + "Wreck";
}

std::string DroidTemplates::ShotOf(int family, int strength) {
    return NameOf(family, strength) + "Shot";
}

std::string DroidTemplates::BlastOf(int family, int strength) {
    return NameOf(family, strength) + "Blast";
}

GameObject* DroidTemplates::Build(Scene& scene, Transform* parent, int family, int strength,
                                  const DroidTable& table) {
    const DroidTable::Kind& tune = table.For(family, strength);
    GameObject* root = scene.CreateObject(NameOf(family, strength), parent);
    root->SetTag(std::string(WorldTags::kDroidEnemy));
    const DroidModel::Built built =
        DroidModel::Build(scene, root->transform(), static_cast<DroidModel::Family>(family), tune.scale,
                          tune.weapon == DroidTable::Weapon::Launcher, Colours(tune.color));
    // The light hangs on the model's core; a model that returns none goes without it.
    if (built.core) {
        auto* light = built.core->gameObject()->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = Color(0.4f, 0.9f, 1.0f, 1.0f);
        light->intensity = 1.5f;
        light->range = 6.0f * tune.scale;
    }
    Body(root, family, tune.scale);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(built.size);
    box->SetCenter(built.center);
    HealthBar(scene, root, built.top, 1.4f * tune.scale);

    Motor(root, family, tune, built);
    Weapon(root, family, strength, tune, built);
    auto* health = root->AddComponent<DroidHealth>();
    health->maxHealth = health->health = tune.health;
    health->regenerateSpeed = tune.regenerateSpeed;
    // Held by name, so it must match the name Register stores the wreck under; both take it from
    // WreckOf.
    health->debris = WreckOf(family, strength);
    Brain(scene, root, family, tune, built);
    return root;
}

void DroidTemplates::Register(const DroidTable& table) {
    // A heap copy shared by the builders. The caller's table may be a local, as in the overload
    // below, and is gone by the time a droid is built; a captured reference to it would dangle.
    auto shared = std::make_shared<const DroidTable>(table);
    for (int f = 0; f < DroidTable::kFamilyCount; ++f)
        for (int s = 1; s <= DroidTable::kStrengthCount; ++s) {
            ObjectTemplates::Register(NameOf(f, s), [shared, f, s](Scene& scene, Transform* parent) {
                return Build(scene, parent, f, s, *shared);
            });
            ObjectTemplates::Register(WreckOf(f, s), [shared, f, s](Scene& scene, Transform* parent) {
                return BuildWreck(scene, parent, f, s, shared->For(f, s));
            });
            if (table.For(f, s).weapon == DroidTable::Weapon::Launcher) RegisterShot(f, s, table.For(f, s));
        }
    RegisterSpark();
}

void DroidTemplates::Register() {
    DroidTable::Loaded loaded = DroidTable::LoadGame();
    if (!loaded.table) {
        Log::Error(loaded.error);
        PlayerNotices::Post(loaded.error, PlayerNotices::Kind::Error);
        Register(DroidTable::BuiltIn());
        // Without this return the empty optional would be dereferenced below.
        return;
    }
    Register(*loaded.table);
}

}  // namespace titan
