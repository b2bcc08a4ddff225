/*
 * Builds whole droids around the real AI brain for tests that run them over many frames. A test
 * lays a Floor, places a Player and calls Make, which returns a BrainDroid of pointers into the
 * new hierarchy. Add creates the droid classes through the type registry, while plain engine parts
 * are added directly. Level controllers and resets between tests come from DroidFixture.
 */
#pragma once

#include "DroidFixture.h"
#include "actors/AI.h"
#include "actors/AIActivator.h"
#include "actors/AISight.h"
#include "actors/GatlingWeaponAI.h"
#include "actors/HoverAttackMoveController.h"
#include "actors/HoverMovementMotor.h"
#include "actors/ReturnMoveController.h"
#include "actors/StaticAttackController.h"
#include "actors/StaticReturnController.h"
#include "actors/WheelerAttackMoveController.h"
#include "actors/WheelerMovementMotor.h"
#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/SphereCollider.h"

namespace titan::test {

// The kind decides the body, the motor and the pair of behaviours that Make puts together.
enum class DroidKind { Turret, Hover, Wheeler };

// Handles to the parts of one droid. A turret's motor stays null, and so does the activator when
// Make is given no activator radius.
struct BrainDroid {
    GameObject* root = nullptr;
    AI* ai = nullptr;
    AISight* sight = nullptr;
    DroidHealth* health = nullptr;
    GatlingWeaponAI* gun = nullptr;
    Rigidbody* body = nullptr;
    MovementMotor* motor = nullptr;
    AIBehaviour* idle = nullptr;
    AIBehaviour* attack = nullptr;
    Transform* head = nullptr;
    AIActivator* activator = nullptr;
};

// Droids put together the way droid content does it: a root with body, motor, gun and health; the
// brain with its trigger, animator and sight on a child; the behaviours beside it; optionally an
// activator sphere under the root. Everything but the root is added by class name.
class DroidBrainFixture : public DroidFixture {
protected:
    void SetUp() override {
        DroidFixture::SetUp();
        DroidHealth::brainClass = "AI";
    }

    template <class T>
    T* Add(GameObject* o) {
        // Gives null when the name is not registered. The cast holds because the type was looked
        // up under T's own name.
        const TypeInfo* type = TypeInfo::Find(T::StaticType().name());
        return type ? static_cast<T*>(o->AddComponent(*type)) : nullptr;
    }

    // A floor for physics and, when asked, the same floor as navigation mesh.
    void Floor(float size = 40.0f, float navSize = 0.0f) {
        // One unit thick and centred at -0.5, so its top lies at y = 0, where droids and player
        // stand.
        GameObject* floor = Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({size, 1, size});
        if (navSize <= 0.0f) return;
        NavGeometry g;
        g.AddBox({0, -0.5f, 0}, {navSize, 1, navSize});
        // A failed ASSERT leaves this helper but not the test that called it, and it needs the
        // void return type.
        ASSERT_TRUE(scene().Extension<NavMeshWorld>().Build(g));
    }

    // What droids see: tagged "DroidDetector", with a kinematic body (its velocity) and, below it,
    // the "Player"-tagged collider that activators react to.
    GameObject* Player(const Vector3& at) {
        player = Create("Form");
        player->SetTag("DroidDetector");
        player->transform()->SetPosition(at);
        player->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* box = player->AddComponent<BoxCollider>();
        box->SetSize({0.2f, 2, 0.2f});
        // Two high and centred at 1, the box stands on the floor instead of sinking halfway into
        // it.
        box->SetCenter({0, 1, 0});
        GameObject* body = Create("Body", player);
        body->SetTag("Player");
        body->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        return player;
    }

    // Puts a droid of the given kind at a position. brainRadius sizes the trigger on the brain
    // child, and an activatorRadius of zero leaves the activator out. All parts exist before the
    // caller's next frame, so a test can still change fields such as the gun's fov.
    BrainDroid Make(DroidKind kind, const Vector3& at, float brainRadius = 3.0f,
                    float activatorRadius = 0.0f) {
        BrainDroid d;
        d.root = Create("Droid");
        d.root->SetTag("DroidEnemy");
        d.root->transform()->SetPosition(at);
        d.body = d.root->AddComponent<Rigidbody>();
        // A kinematic turret is not moved by gravity or contacts.
        if (kind == DroidKind::Turret) d.body->SetIsKinematic(true);
        // With x and z rotation frozen a wheeler cannot tip over, yet it can still turn about y.
        if (kind == DroidKind::Wheeler) d.body->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
        if (kind == DroidKind::Hover) {
            d.root->AddComponent<SphereCollider>()->SetRadius(0.25f);
            d.motor = Add<HoverMovementMotor>(d.root);
        } else {
            auto* box = d.root->AddComponent<BoxCollider>();
            box->SetSize({1, 1, 1});
            // Half the box's height, which puts its underside level with the root's origin.
            box->SetCenter({0, 0.5f, 0});
            if (kind == DroidKind::Wheeler) d.motor = Add<WheelerMovementMotor>(d.root);
        }
        GameObject* head = Create("Head", d.root);
        head->transform()->SetLocalPosition({0, 1, 0});
        d.head = head->transform();
        d.gun = Add<GatlingWeaponAI>(d.root);
        d.health = Add<DroidHealth>(d.root);

        GameObject* brain = Create("Brain", d.root);
        brain->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* trigger = brain->AddComponent<SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(brainRadius);
        Add<Animator>(brain);
        d.sight = Add<AISight>(brain);
        d.ai = Add<AI>(brain);

        GameObject* behaviours = Create("Behaviours", d.root);
        if (kind == DroidKind::Turret) {
            auto* idle = Add<StaticReturnController>(behaviours);
            // Both turret behaviours get the same head, so whichever is enabled turns the same
            // transform.
            idle->head = Ref<Transform>(d.head);
            auto* attack = Add<StaticAttackController>(behaviours);
            attack->head = Ref<Transform>(d.head);
            d.idle = idle;
            d.attack = attack;
        } else {
            d.idle = Add<ReturnMoveController>(behaviours);
            if (kind == DroidKind::Hover)
                d.attack = Add<HoverAttackMoveController>(behaviours);
            else
                d.attack = Add<WheelerAttackMoveController>(behaviours);
        }
        if (activatorRadius > 0.0f) {
            // Starts out as a child of the root. Once frames have run the two have changed places
            // and the root hangs below the activator, so tests should hold on to these pointers
            // and not walk the hierarchy.
            GameObject* a = Create("Activator", d.root);
            auto* sphere = a->AddComponent<SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(activatorRadius);
            d.activator = Add<AIActivator>(a);
        }
        return d;
    }

    // Distance over the ground, ignoring height: from (0, 5, 0) to (3, 0, 4) it is 5.
    static float Flat(const Vector3& a, const Vector3& b) {
        return glm::length(Vector3(a.x - b.x, 0.0f, a.z - b.z));
    }

    // Null until Player() has run; a second call replaces the pointer but leaves the earlier
    // object in the scene.
    GameObject* player = nullptr;
};

}  // namespace titan::test
