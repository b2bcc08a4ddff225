/*
 * Loads the city level the way the level list does, then checks the droids that come out after the
 * landing is confirmed and the damage one player bullet does to one of them. SetUp gives the
 * engine its physics and registers the content and the scene builder, Play loads the scene and
 * stores its GameManager in gm, and Droids reads the spawned objects through gm. Play therefore
 * has to run first; before it Droids returns an empty list. The selection, the prefs and the
 * class-wide state are static and outlive a test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DroidBrainStandIn.h"
#include "actors/DroidHealth.h"
#include "combat/PlayerBulletMover.h"
#include "content/ContentRegistry.h"
#include "content/level/GamePlayScene.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SelectionRecord.h"
#include "play/CreeperDroids.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"
#include "world/WorldTags.h"

namespace titan::test {
namespace {

// Creeper level 1 opened as the level list opens it, with its landing confirmed.
class DroidLevelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
        // The resets come before the registrations, so leftovers of an earlier test are gone
        // before this one adds its own.
        ClassWideReset::ResetAll();
        Prefs::Reset();
        ContentRegistry::RegisterAll();
        SceneManager::Register("GamePlay_City", GamePlayScene::Build);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        Prefs::Reset();
    }
    // A failed ASSERT in here returns from Play alone; the test body goes on, possibly with gm
    // still null. Droids copes with that by checking gm first.
    void Play(int level) {
        SelectionRecord::modeNumber = 2;
        GameObject* record = Create("Record");
        record->SetActive(false);
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        // Keeps the record through the scene load, since LevelSelectionManager::instance still
        // points at its component.
        GameObject::DontDestroyOnLoad(record);
        AsyncOperation load = SceneManager::LoadSceneAsync("GamePlay_City");
        ASSERT_TRUE(load.valid());
        // Gives the load at most 60 frames, so one that hangs fails the assertion below instead of
        // looping for ever.
        for (int i = 0; i < 60 && !load.isDone(); ++i)
            Frames(1);
        ASSERT_TRUE(load.isDone());
        Frames(2);
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(UIManager::instance.get(), nullptr);
        UIManager::instance->landingInstuctionOk();
        Frames(1);
    }
    std::vector<GameObject*> Droids() const {
        std::vector<GameObject*> out;
        if (!gm || !gm->instantiatedgameobject) return out;
        for (DroidHealth* h : gm->instantiatedgameobject->GetComponentsInChildren<DroidHealth>(true))
            out.push_back(h->gameObject());
        return out;
    }

    PhysicsSystem physics;
    GameManager* gm = nullptr;
};

TEST_F(DroidLevelTest, CreeperLevelOneHasItsDroidsAndABulletHurtsAnAwakeOne) {
    Play(1);
    CreeperDroids::Loaded lineUp = CreeperDroids::LoadGame();
    ASSERT_TRUE(lineUp.table) << lineUp.error;
    const std::vector<GameObject*> droids = Droids();
    ASSERT_EQ(static_cast<int>(droids.size()), lineUp.table->For(1).Total());
    GameObject* player = gm->PlayerRobot.get();
    ASSERT_NE(player, nullptr);
    for (GameObject* d : droids) {
        EXPECT_TRUE(d->CompareTag(WorldTags::kDroidEnemy));
        EXPECT_TRUE(d->activeInHierarchy()) << "out once the landing is confirmed";
        // Within reach: round the start, on the ground the player walks.
        const float away = glm::length(d->transform()->position() - player->transform()->position());
        EXPECT_GT(away, 8.0f);
        EXPECT_LT(away, 60.0f);
    }

    // Awake: its brain stands ready (a stand-in, so the test does not wait on the real brain).
    GameObject* droid = droids[0];
    DroidHealth::brainClass = "DroidBrainStandIn";
    auto* brain = droid->transform()->Find("Brain")->gameObject()->AddComponent<DroidBrainStandIn>();
    auto* health = droid->GetComponent<DroidHealth>();
    const float before = health->health;
    const Vector3 centre = droid->GetComponent<BoxCollider>()->bounds().center;
    // 4 m along +z from the middle of the droid's box, so the normalized difference is (0, 0, -1)
    // and the bullet faces the box's centre.
    Vector3 from = centre + Vector3(0, 0, 4);
    GameObject* bullet = Create("Bullet");
    bullet->transform()->SetPositionAndRotation(from, Mathf::LookRotation(glm::normalize(centre - from)));
    auto* body = bullet->AddComponent<Rigidbody>();
    // Without gravity the shot keeps its height over the 4 m to the box.
    body->SetUseGravity(false);
    bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
    bullet->AddComponent<PlayerBulletMover>();
    Seconds(1.0f);
    // The equality also shows that the bullet counts once: a second hit would take off another
    // quarter of kPlayerHitDamage.
    EXPECT_FLOAT_EQ(health->health, before - DroidHealth::kPlayerHitDamage * 0.25f);
    EXPECT_EQ(brain->spotted, 1);
}

}  // namespace
}  // namespace titan::test
