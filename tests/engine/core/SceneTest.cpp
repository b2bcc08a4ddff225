/*
 * Tests how scenes replace one another, both in one go and across frames, and how objects are
 * looked up. SetUp registers two scene builders by name; the tests load them, step frames and
 * compare the shared journal, the active scene and the lookup results. A load takes effect as
 * frames run, so a Frames call must come between asking for a scene and checking it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class Marker : public Recorder {
    TITAN_COMPONENT(Marker, Recorder)
};
TITAN_DEFINE_COMPONENT(Marker)

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is static, so entries from an earlier test would otherwise be counted here.
        Recorder::Journal().clear();
        SceneManager::Register("One", [](SceneBuild& build) {
            GameObject* o = build.scene().CreateObject("one");
            o->AddComponent<Recorder>()->label = "one";
        });
        // Three steps, so an asynchronous load spans frames.
        SceneManager::Register("Two", [](SceneBuild& build) {
            for (int i = 0; i < 3; ++i) {
                // The step may run after this loop has moved on, so i is captured by value, while
                // build is captured by reference and has to outlive the steps.
                build.Step([&build, i] {
                    GameObject* o = build.scene().CreateObject("two" + std::to_string(i));
                    o->AddComponent<Recorder>()->label = "two" + std::to_string(i);
                });
            }
        });
    }
};

TEST_F(SceneTest, LoadSwitchesAtTheEndOfTheFrameAndTheOldSceneGoesFirst) {
    SceneManager::LoadScene("One");
    EXPECT_EQ(scene().name(), "Empty");
    Frames(1);
    EXPECT_EQ(scene().name(), "One");
    Frames(1);
    Recorder* one = Objects::FindObjectOfType<Recorder>();
    ASSERT_NE(one, nullptr);
    // Leaves a repeating call pending, so the count of 0 checked below shows that the unload
    // removed it.
    one->InvokeRepeating("Hit", 0.1f, 0.1f);
    Recorder::Journal().clear();

    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_EQ(scene().name(), "Two");
    auto calls = Filter(Recorder::Journal(), {"Awake", "OnDisable", "OnDestroy"});
    // Two entries from the old scene plus one Awake from each of the three new objects: 2 + 3 = 5.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "one:OnDisable");
    EXPECT_EQ(calls[1], "one:OnDestroy");
    EXPECT_EQ(calls[2], "two0:Awake");
    EXPECT_EQ(engine->scheduler().invokeCount(), 0u) << "the old scene's delayed calls end with it";
    EXPECT_EQ(Objects::FindObjectsOfType<Recorder>().size(), 3u);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAcrossFrames) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op.valid());
    float last = op.progress();
    int frames = 0;
    // The limit of 20 frames ends the loop if the load does not finish; the isDone check after it
    // then fails.
    while (!op.isDone() && frames < 20) {
        EXPECT_EQ(scene().name(), "Empty") << "the old scene stays until the new one is built";
        Frames(1);
        ++frames;
        EXPECT_GE(op.progress(), last);
        last = op.progress();
    }
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_GE(frames, 4) << "the builder and its three steps take a frame each";
    EXPECT_EQ(scene().name(), "Two");
    EXPECT_EQ(Objects::FindObjectsOfType<Recorder>().size(), 3u);
}

TEST_F(SceneTest, ObjectsOfAScenesBeingBuiltAreInvisibleUntilActivated) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Two");
    // Two frames are fewer than the four the load needs, so the build is still under way.
    Frames(2);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(GameObject::Find("two0"), nullptr);
    EXPECT_TRUE(Filter(Recorder::Journal(), {"Awake"}).empty());
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndTheSceneStays) {
    SceneManager::LoadScene("One");
    Frames(1);
    SceneManager::LoadScene("GamePlay_Nowhere");
    AsyncOperation op = SceneManager::LoadSceneAsync("GamePlay_Nowhere");
    Frames(2);
    EXPECT_FALSE(op.valid());
    EXPECT_EQ(scene().name(), "One");
    EXPECT_TRUE(Log::Contains("Scene 'GamePlay_Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, SurvivorsOfSceneLoadsKeepRunning) {
    GameObject* keeper = Create("keeper");
    GameObject* child = Create("child", keeper);
    {
        Engine::BuildScope scope(*engine);
        keeper->AddComponent<Recorder>()->label = "keeper";
    }
    GameObject::DontDestroyOnLoad(child);  // the whole root goes
    Ref<GameObject> keeperRef(keeper), childRef(child);
    SceneManager::LoadScene("One");
    Frames(2);
    SceneManager::LoadScene("Two");
    Frames(2);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    // The objects of Two are still alive and keeper was carried over, so the object from One is
    // the sole entry.
    EXPECT_EQ(Filter(Recorder::Journal(), {"OnDestroy"}), (std::vector<std::string>{"one:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("keeper/child"), child);
}

TEST_F(SceneTest, LookupsByTagAndClassFollowChanges) {
    GameObject* a = Create("a");
    GameObject* b = Create("b");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    a->AddComponent<Marker>();
    b->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    EXPECT_EQ(Objects::FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(Objects::FindObjectOfType<Marker>(true), nullptr);
    // Counts the Marker on the inactive a and the Recorder on b. Once b is destroyed, the Marker
    // alone is left, which gives 1.
    EXPECT_EQ(Objects::FindObjectsOfType<Recorder>(true).size(), 2u) << "subclasses count as their base";
    b->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    Object::Destroy(b);
    Frames(1);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(Objects::FindObjectsOfType<Recorder>(true).size(), 1u);
}

}  // namespace
}  // namespace titan::test
