/*
 * Flies missiles at the player and at a wall, asks a gun sound gate for a sound on each frame, and
 * kills two destructible cars. Each test builds its objects in the fixture's scene, steps
 * simulated frames, then reads the shared state those objects write to: player health, points,
 * enemy count, the audio play log and the number of spawned clones. Time passes only through
 * Frames and Seconds, so calls made between two of them land in the same frame. Spawned effects
 * are found by template name plus "(Clone)".
 */
#include <gtest/gtest.h>

#include "actors/EnemyFireGroundedRobot2.h"
#include "actors/EnemyMissileMover.h"
#include "actors/GunsClipSoundManager.h"
#include "actors/RobotFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Mathf.h"
#include "kits/shooter/CharacterHealth.h"

namespace titan::test {
namespace {

class RobotWeaponsTest : public RobotFixture {};

// A hit on a form carrying the shooter kit's health costs twice the missile's damage.
TEST_F(RobotWeaponsTest, AMissileCostsThePlayerItsDamageOnceOrTwiceWithTheKitsHealth) {
    struct Case {
        bool kitHealth;
        float cost;
    };
    // The plain case must come first: the kit health added in the second pass stays on the player,
    // so the reverse order would double the cost in both passes.
    for (const Case& c : {Case{false, 10.0f}, Case{true, 20.0f}}) {
        SCOPED_TRACE(c.kitHealth);
        if (c.kitHealth) player->AddComponent<CharacterHealth>();
        // Read again on each pass, because the first missile's 10 points are still missing when
        // the second one flies.
        const float before = gm->playerHealth;
        // The missile starts at z = 12, and the half turn about Y points its forward along -Z,
        // back toward the origin.
        GameObject* shot =
            scene().Instantiate(RobotEnemyTemplates::MissileOf(1), {0, 2, 12}, Mathf::Euler(0, 180, 0));
        shot->GetComponent<EnemyMissileMover>()->damage = 10.0f;
        // The Ref turns false once its object is destroyed, so it can be tested after the hit,
        // when the raw pointer may no longer be used.
        Ref<GameObject> missile(shot);
        Seconds(0.5f);
        EXPECT_FALSE(missile) << "gone on the hit";
        EXPECT_FLOAT_EQ(before - gm->playerHealth, c.cost);
    }
}

TEST_F(RobotWeaponsTest, AMissileStrikingAWallHurtsNobodyAndBurstsThere) {
    GameObject* wall = Create("Wall");
    wall->transform()->SetPosition({0, 2, 6});
    wall->AddComponent<BoxCollider>()->SetSize({6, 6, 0.2f});
    const float before = gm->playerHealth;
    Ref<GameObject> missile(
        scene().Instantiate(RobotEnemyTemplates::MissileOf(1), {0, 2, 12}, Mathf::Euler(0, 180, 0)));
    // Twelve frames are 0.2 s at 60 frames a second, enough for the missile to cover the roughly 6
    // units to the wall.
    Frames(12);
    EXPECT_FALSE(missile);
    EXPECT_EQ(Count(std::string(RobotEnemyTemplates::kMissileBurst) + "(Clone)"), 1);
    EXPECT_FLOAT_EQ(gm->playerHealth, before);
}

// The gate's stored time already holds one rate and the test adds another: sounds at least twice
// fireRateSound apart however often the gun asks, and the barrel turns only with a sound.
TEST_F(RobotWeaponsTest, TheGunSoundGateLetsSoundsThroughAtTwiceTheRate) {
    AudioClips::Register(AudioClip::Tone("gate_test", 440.0f, 0.05f));
    GameObject* gun = Create("Gun");
    auto* source = gun->AddComponent<AudioSource>();
    // Keeps the source from starting by itself, so growth of the play log can be put down to the
    // gate.
    source->playOnAwake = false;
    GameObject* barrel = Create("Barrel", gun);
    auto* gate = gun->AddComponent<GunsClipSoundManager>();
    gate->sound = Ref<AudioSource>(source);
    gate->gunSound = "gate_test";
    gate->frontRotater = Ref<GameObject>(barrel);
    gate->isMiniGun = true;
    // The 0.4 s limits below are twice this default, so the test stops here if the default
    // changes.
    ASSERT_FLOAT_EQ(gate->fireRateSound, 0.2f);
    Frames(1);
    EXPECT_EQ(GunsClipSoundManager::instance.get(), gate);

    std::vector<float> times;
    float turned = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s, the gun asking every frame
        const size_t plays = AudioSystem::PlayLog().size();
        const Quaternion was = barrel->transform()->localRotation();
        gate->soundPlay();
        const bool played = AudioSystem::PlayLog().size() > plays;
        if (played) times.push_back(Time::time());
        // The inverse of the old rotation times the new one leaves just this call's turn, measured
        // here in degrees.
        const float step = glm::degrees(glm::angle(glm::inverse(was) * barrel->transform()->localRotation()));
        if (!played) {
            EXPECT_NEAR(step, 0.0f, 1e-3f) << "frame " << frame;
        }
        turned += step;
        Frames(1);
    }
    // Gaps of at most 0.425 s fit five sounds into 1.7 s of the 2.5 s run. Without this check, an
    // empty list would skip the loop below and pass.
    ASSERT_GE(times.size(), 5u);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.4f) << i;
        // Calls come once a frame, so a sound can be late by up to a frame. A gap of 25 frames is
        // 0.4167 s and fits between 0.4 and 0.425.
        EXPECT_LT(times[i] - times[i - 1], 0.4f + 1.5f / 60.0f) << i;
    }
    // A sound turns the barrel by one 60th of a second at 1800 degrees a second, which is 30
    // degrees; six sounds make 180.
    EXPECT_NEAR(turned, static_cast<float>(times.size()) * 1800.0f / 60.0f, 0.1f) << "30 degrees a sound";
}

// The second kind: OnHit costs 50; a death pays once and leaves the wreck, or with `dead` set
// makes only the blast.
TEST_F(RobotWeaponsTest, TheDestructibleKindPaysOnceAndLeavesItsWreck) {
    GameObject* car = scene().Instantiate(RobotEnemyTemplates::kCar, {10, 0, 10}, kIdentityRotation);
    auto* c = car->GetComponent<EnemyFireGroundedRobot2>();
    Frames(1);
    c->enemyHealth = 120.0f;
    c->destroyPoints = 200;
    int deaths = 0;
    auto token = EnemyFireGroundedRobot2::enemyDeath.Subscribe([&](int) { ++deaths; });
    c->OnHit({});
    EXPECT_FLOAT_EQ(c->enemyHealth, 70.0f);
    // Takes health from 70 to below zero, so this call is the death; the next one must not raise
    // the points to 400.
    c->ReduceEnemyHealth(100.0f);
    c->ReduceEnemyHealth(100.0f);  // the same frame: the car is still there
    EXPECT_EQ(ui->currentPoints, 200);
    EXPECT_EQ(gm->enemyCount, 1);
    // Destruction takes effect as the frame passes, so the clones are counted after it.
    Frames(1);
    EXPECT_EQ(Count(std::string(RobotEnemyTemplates::kCar) + "(Clone)"), 0);
    EXPECT_EQ(Count(std::string(RobotEnemyTemplates::kCarWreck) + "(Clone)"), 1);

    GameObject* shell = scene().Instantiate(RobotEnemyTemplates::kCar, {-10, 0, 10}, kIdentityRotation);
    auto* s = shell->GetComponent<EnemyFireGroundedRobot2>();
    s->dead = true;
    Frames(1);
    s->ReduceEnemyHealth(1000.0f);
    Frames(1);
    // The one car clone left is the second car itself: with `dead` set, its body stays in the
    // scene.
    EXPECT_EQ(Count(std::string(RobotEnemyTemplates::kCar) + "(Clone)"), 1) << "only the blast";
    // One blast from each death, so the first car made a blast as well as a wreck.
    EXPECT_EQ(Count(std::string(RobotEnemyTemplates::kCarBlast) + "(Clone)"), 2);
    EXPECT_EQ(ui->currentPoints, 200);
    EXPECT_EQ(deaths, 2);
    // The event is static and outlives the test, while the handler holds a reference to the local
    // `deaths`.
    EnemyFireGroundedRobot2::enemyDeath.Unsubscribe(token);
}

}  // namespace
}  // namespace titan::test
