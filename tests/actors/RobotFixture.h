#pragma once

#include <string>

#include "actors/EnemyFireGrounded.h"
#include "actors/SoldierFixture.h"
#include "content/actors/RobotEnemyTable.h"
#include "content/actors/RobotEnemyTemplates.h"
#include "engine/audio/AudioSystem.h"

namespace titan::test {

// The soldiers' yard with solid ground, the level controllers, a player form the controller names
// as active, and the robot enemy templates on the game's own table.
class RobotFixture : public SoldierFixture {
protected:
    void SetUp() override {
        SoldierFixture::SetUp();
        AudioSystem::ClearPlayLog();
        RobotEnemyTable::Loaded loaded = RobotEnemyTable::LoadGame();
        ASSERT_TRUE(loaded.table) << loaded.error;
        table = *loaded.table;
        RobotEnemyTemplates::Register(table);
        GameObject* ground = Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({300, 1, 300});
        Controllers();
        player = PlayerAt({0, 0, 0});
        gm->activePlayer = Ref<GameObject>(player);
    }

    // A robot of `kind` at `at` facing +Z that stands still unless told to walk; started after a frame.
    EnemyFireGrounded* Robot(const Vector3& at, int kind = 1, float walkSpeed = 0.0f) {
        GameObject* o = scene().Instantiate(RobotEnemyTemplates::NameOf(kind), at, kIdentityRotation);
        auto* r = o->GetComponent<EnemyFireGrounded>();
        r->walkSpeed = walkSpeed;
        Frames(1);
        return r;
    }

    int Shots(int kind = 1) const { return Count(RobotEnemyTemplates::MissileOf(kind) + "(Clone)"); }

    static int Plays(const std::string& clip) {
        int n = 0;
        for (const AudioPlay& p : AudioSystem::PlayLog())
            if (p.clip == clip) ++n;
        return n;
    }

    RobotEnemyTable table;
    GameObject* player = nullptr;
};

}  // namespace titan::test
