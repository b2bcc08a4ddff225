/*
 * Attaches input and physics systems to the base fixture's engine and clears shared state around
 * each case. SetUp runs the base first, because the systems are added to the engine it prepares.
 * TearDown also runs the base first, then resets the static input, templates and physics settings.
 */
#pragma once

#include <string>

#include "engine/core/ObjectTemplates.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

namespace titan::test {

// An engine with physics, clean input and no templates left over from another case.
class KitFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        ObjectTemplates::Clear();
        engine->AddSystem(input);
        engine->AddSystem(physics);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Input::Reset();
        ObjectTemplates::Clear();
        Physics::ResetSettings();
    }
    GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size) {
        GameObject* o = Create(name);
        o->transform()->SetPosition(pos);
        // SetSize takes the full extent: a box of depth 1 centred at z 5 is struck at z 4.5.
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    InputSystem input;
    PhysicsSystem physics;
};

}  // namespace titan::test
