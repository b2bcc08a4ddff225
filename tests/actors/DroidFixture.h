/*
 * Sets up a level in which DroidHealth can be tested with a brain the test controls. SetUp clears
 * state that outlives a test, adds physics and registers the wreck template. Tests then call
 * Controllers if they need the level's managers, and MakeDroid for each droid. Count and Wrecks
 * look through the scene's root objects to tell what a death has left behind.
 */
#pragma once

#include <string>

#include "DroidBrainStandIn.h"
#include "actors/DroidDestroyer.h"
#include "actors/DroidHealth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"

namespace titan::test {

// The brain pointer lets a test set readiness directly and read how often the droid was told of
// the player.
struct Droid {
    GameObject* object = nullptr;
    DroidHealth* health = nullptr;
    DroidBrainStandIn* brain = nullptr;
};

// A Creeper level with physics, the two level controllers, a stand-in droid brain and a wreck
// template whose parts are named after the droid's.
class DroidFixture : public EngineFixture {
protected:
    static constexpr const char* kWreck = "DroidWreck";

    void SetUp() override {
        EngineFixture::SetUp();
        // Class-wide state such as the DroidHealth::droiddestroy count would otherwise carry over,
        // and tests compare that count with exact numbers.
        ClassWideReset::ResetAll();
        Prefs::Reset();
        ObjectTemplates::Clear();
        SelectionRecord::modeNumber = 2;
        engine->AddSystem(physics);
        DroidHealth::brainClass = "DroidBrainStandIn";
        // Builds the wreck afresh on each spawn. Its "Head" bears the same name as the droid's, so
        // the parts can be matched.
        ObjectTemplates::Register(kWreck, [](Scene& scene, Transform* parent) {
            GameObject* root = scene.CreateObject(kWreck, parent);
            root->AddComponent<Rigidbody>()->SetIsKinematic(true);
            root->AddComponent<DroidDestroyer>();
            scene.CreateObject("Head", root->transform());
            return root;
        });
    }
    void TearDown() override {
        // The engine is taken down first, and the shared state is cleared once its objects are
        // done with it.
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        ObjectTemplates::Clear();
        Physics::ResetSettings();
        Prefs::Reset();
    }

    // Fills ui and gm, which are null until then, so a test that reads gm must call this first.
    void Controllers() {
        GameObject* level = Create("Level");
        level->AddComponent<AudioSource>();
        ui = level->AddComponent<UIManager>();
        gm = level->AddComponent<GameManager>();
    }

    // A droid tagged "DroidEnemy" with a box body, a head, and its brain on a child, as content
    // builds them.
    Droid MakeDroid(const Vector3& at = {0, 0, 10}, bool ready = true, float maxHealth = 100.0f,
                    bool withDebris = true) {
        Droid d;
        d.object = Create("Droid");
        d.object->SetTag("DroidEnemy");
        d.object->transform()->SetPosition(at);
        d.object->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        Create("Head", d.object)->transform()->SetLocalPosition({0, 1, 0});
        d.brain = Create("Brain", d.object)->AddComponent<DroidBrainStandIn>();
        d.brain->ready = ready;
        d.health = d.object->AddComponent<DroidHealth>();
        // Current and full health are set together, so a droid given 400 does not start out as a
        // damaged one.
        d.health->maxHealth = d.health->health = maxHealth;
        if (withDebris) d.health->debris = kWreck;
        return d;
    }

    // Looks at root objects only and skips those already marked for destruction, which may still
    // be listed. The const_cast is there because scene() cannot be called on a const fixture.
    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : const_cast<DroidFixture*>(this)->scene().GetRootGameObjects())
            if (o->name() == name && !o->pendingDestroy()) ++n;
        return n;
    }
    // A spawned copy carries the template's name with "(Clone)" added, here "DroidWreck(Clone)".
    int Wrecks() const { return Count(std::string(kWreck) + "(Clone)"); }

    PhysicsSystem physics;
    UIManager* ui = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace titan::test
