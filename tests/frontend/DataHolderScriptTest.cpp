/*
 * Checks the holder that carries weapon ids from scene to scene: its list has no duplicates and
 * one holder lives on through scene loads. The first holder to start becomes Instance, and a later
 * copy destroys itself. Scenes are loaded by name, so SetUp registers the content before the
 * engine fixture starts, and Prefs are cleared on both sides of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/ContentRegistry.h"
#include "content/PersistentObjects.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "frontend/DataHolderScript.h"
#include "frontend/MyNotificationScript.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class DataHolderScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        Prefs::Reset();
        ContentRegistry::RegisterAll();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::Reset();
    }
    size_t Live(const TypeInfo& type) { return engine->registry().FindAll(type, true).size(); }
};

TEST_F(DataHolderScriptTest, ListNeverHoldsAnIdTwice) {
    auto* holder = Create("Holder")->AddComponent<DataHolderScript>();
    for (int id : {0, 2, 2, 1, 0, 3, 2})
        holder->AddWeapon(id);
    EXPECT_EQ(holder->weaonHolder, (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(DataHolderScriptTest, OneHolderSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    auto* first = Create("Holder")->AddComponent<DataHolderScript>();
    Frames(1);
    ASSERT_EQ(DataHolderScript::Instance.get(), first);
    first->AddWeapon(3);

    auto* second = Create("Holder")->AddComponent<DataHolderScript>();
    // Once the copy has destroyed itself the raw pointer must not be used; the Ref then reads as
    // false.
    Ref<DataHolderScript> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(DataHolderScript::Instance.get(), first);

    // "Gun Selection" makes its own through PersistentObjects and runs the inventory step.
    for (int i = 0; i < 2; ++i) {
        SceneManager::LoadScene("Gun Selection");
        Frames(3);
        ASSERT_EQ(engine->scenes().active().name(), "Gun Selection");
        EXPECT_EQ(DataHolderScript::Instance.get(), first);
        EXPECT_EQ(Live(DataHolderScript::StaticType()), 1u);
    }
    // 3 was added by hand, and 0 comes from the inventory step of the first load. The second load
    // runs that step again and adds nothing.
    EXPECT_EQ(first->weaonHolder, (std::vector<int>{3, 0}));
}

TEST_F(DataHolderScriptTest, EnsureMakesEachPersistentObjectOncePerRun) {
    PersistentObjects::Ensure(scene());
    Frames(1);
    // A second call must find the objects made by the first, and so must the scene loads after it,
    // which leaves one of each type.
    PersistentObjects::Ensure(scene());
    SceneManager::LoadScene("ProfileEditScene");
    Frames(3);
    SceneManager::LoadScene("Gun Selection");
    Frames(3);
    EXPECT_EQ(Live(DataHolderScript::StaticType()), 1u);
    EXPECT_EQ(Live(MyNotificationScript::StaticType()), 1u);
    ASSERT_TRUE(MyNotificationScript::instance);
    EXPECT_TRUE(MyNotificationScript::instance->triggerCustomNotification);
    EXPECT_FALSE(MyNotificationScript::instance->notification.empty());
}

}  // namespace
}  // namespace titan::test
