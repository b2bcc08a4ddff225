#pragma once

#include <string>

#include "actors/Enemy_Controller.h"
#include "content/actors/SoldierTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"
#include "world/DeathEvents.h"
#include "world/WorldLayers.h"

namespace titan::test {

// A flat yard with a navigation mesh, physics, the level controllers and the soldier templates.
class SoldierFixture : public EngineFixture {
protected:
    // The templates are registered last because ObjectTemplates::Clear() would wipe them out
    // again.
    void SetUp() override {
        EngineFixture::SetUp();
        ClassWideReset::ResetAll();
        DeathEvents::Reset();
        Prefs::Reset();
        ObjectTemplates::Clear();
        SelectionRecord::modeNumber = 1;
        engine->AddSystem(physics);
        SoldierTemplate::Register();
    }
    // The engine goes down first, so whatever its shutdown still writes to the shared state is
    // cleared afterwards as well.
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        DeathEvents::Reset();
        SelectionRecord::Reset();
        ObjectTemplates::Clear();
        Physics::ResetSettings();
        Prefs::Reset();
    }

    // The box is 1 high and centred at -0.5, which puts the walking surface at y = 0. It is
    // navigation geometry only; a test that needs something solid underfoot adds a collider
    // itself.
    void Yard(float size = 120.0f) {
        NavGeometry g;
        g.AddBox({0, -0.5f, 0}, {size, 1, size});
        ASSERT_TRUE(scene().Extension<NavMeshWorld>().Build(g));
    }

    // The level controller pair, as the level scene has it.
    void Controllers() {
        GameObject* level = Create("Level");
        level->AddComponent<AudioSource>();
        // ui and gm stay null in tests that never call this helper.
        ui = level->AddComponent<UIManager>();
        gm = level->AddComponent<GameManager>();
    }

    // A plain box standing in for the player, kinematic so that it stays where a test puts it.
    // With a height of 3.6 and its centre at 1.8, its underside is level with `at`.
    GameObject* PlayerAt(const Vector3& at) {
        GameObject* p = Create("Robot Player");
        p->SetTag("Player");
        p->SetLayer(WorldLayers::kCollector);  // the player's forms' layer, the one sensors watch
        p->transform()->SetPosition(at);
        auto* body = p->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* box = p->AddComponent<BoxCollider>();
        box->SetSize({1.5f, 3.6f, 1.5f});
        box->SetCenter({0, 1.8f, 0});
        return p;
    }

    // A soldier that stands guard (no patrol) unless told otherwise; started after one frame.
    Enemy_Controller* Soldier(const Vector3& at, E_Behave behave = E_Behave::Chase,
                              const char* kind = SoldierTemplate::kRifleman) {
        GameObject* o = scene().Instantiate(kind, at, kIdentityRotation);
        auto* c = o->GetComponent<Enemy_Controller>();
        // Set before the first frame runs, so the soldier already has its behaviour when it
        // starts.
        c->E_B = behave;
        Frames(1);
        return c;
    }

    // Takes the noticing volume away, for cases about the tick alone.
    static Enemy_Controller* Unaware(Enemy_Controller* c) {
        // Switches the child off instead of removing it, so the hierarchy stays whole.
        c->transform()->Find("PlayerDetect")->gameObject()->SetActive(false);
        return c;
    }

    static bool Bool(Enemy_Controller* c, const char* name) { return c->E_Anim->GetBool(name); }

    // Counts root objects by exact name, so children are not seen. Objects already marked for
    // destruction are left out, even if they are still in the scene. The cast is there because
    // scene() is not const.
    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : const_cast<SoldierFixture*>(this)->scene().GetRootGameObjects())
            if (o->name() == name && !o->pendingDestroy()) ++n;
        return n;
    }

    PhysicsSystem physics;
    UIManager* ui = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace titan::test
