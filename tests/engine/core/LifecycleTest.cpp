/*
 * Pins down when components receive their callbacks as objects are built, switched on and off, and
 * destroyed. Recorder components write "label:Callback" lines into one shared journal; the tests
 * step the engine by frames or seconds and compare a filtered journal with the exact expected
 * order. Build scopes matter throughout: what is set inside one is in place before Awake runs.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is shared by all recorders and outlives a test, so it has to start empty.
        Recorder::Journal().clear();
    }
    Recorder* AddRecorder(GameObject* o, const std::string& label) {
        // Built in a scope so the label is set before Awake.
        Engine::BuildScope scope(*engine);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // The default list leaves out the per-frame callbacks, whose number depends on how many frames
    // a test runs.
    Journal Calls(std::initializer_list<const char*> keep = {"Awake", "OnEnable", "Start", "OnDisable",
                                                             "OnDestroy"}) {
        return Filter(Recorder::Journal(), keep);
    }
};

TEST_F(LifecycleTest, OrderOverAComponentsLife) {
    GameObject* o = Create("o");
    Recorder* r = AddRecorder(o, "a");
    EXPECT_EQ(Calls(), (Journal{"a:Awake", "a:OnEnable"}));
    Frames(1);
    // The first frame: Start before any FixedUpdate, then Update and LateUpdate.
    Journal first = Filter(Recorder::Journal(), {"Start", "FixedUpdate", "Update", "LateUpdate"});
    // The number of FixedUpdate calls in a frame is not assumed, so the journal is checked from
    // both ends instead of as a whole.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first.front(), "a:Start");
    EXPECT_EQ(first[first.size() - 2], "a:Update");
    EXPECT_EQ(first.back(), "a:LateUpdate");

    r->SetEnabled(false);
    r->SetEnabled(true);
    Object::Destroy(o);
    EXPECT_TRUE(Ref<Recorder>(r)) << "destroy takes effect at the end of the frame";
    Frames(1);
    // SetEnabled gives the first OnDisable and OnEnable pair. The second OnDisable comes from the
    // destroy, which disables a component before OnDestroy; enabling again brings no second Start.
    EXPECT_EQ(Calls(), (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable",
                                "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
    GameObject* o = Create("o");
    Recorder* r;
    {
        Engine::BuildScope scope(*engine);
        r = o->AddComponent<Recorder>();
        // Switched off inside the scope, so the component is already disabled when Awake comes and
        // OnEnable is not called.
        r->SetEnabled(false);
    }
    Frames(3);
    EXPECT_EQ(Calls({"Awake", "OnEnable", "Start", "Update"}), (Journal{"r:Awake"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Calls({"Awake", "OnEnable", "Start"}), (Journal{"r:Awake", "r:OnEnable", "r:Start"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* o = Create("o");
    o->SetActive(false);
    // Closing the build scope wakes nothing here, because the object is inactive; Awake waits for
    // SetActive(true).
    AddRecorder(o, "a");
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    o->SetActive(true);
    EXPECT_EQ(Calls(), (Journal{"a:Awake", "a:OnEnable"}));
    Frames(1);
    o->SetActive(false);
    // Coming back repeats OnEnable only: Awake and Start happen once in a component's life.
    o->SetActive(true);
    EXPECT_EQ(Calls(), (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesActiveChildAndBack) {
    GameObject* parent = Create("parent");
    GameObject* child = Create("child", parent);
    AddRecorder(child, "c");
    Frames(1);
    Recorder::Journal().clear();

    parent->SetActive(false);
    // The child keeps its own flag; only the combined state, which includes its parents, turns
    // false.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(Calls({"OnDisable", "Update"}), (Journal{"c:OnDisable"}));

    // A child switched off on its own stays off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    // Switching the child off while its parent was inactive adds no second OnDisable, and the
    // parent's return adds no OnEnable. The single OnEnable comes from the child's own activation.
    EXPECT_EQ(Calls({"OnEnable", "OnDisable"}), (Journal{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ChildCreatedUnderInactiveParentWaitsForIt) {
    GameObject* parent = Create("parent");
    parent->SetActive(false);
    GameObject* child = Create("child", parent);
    AddRecorder(child, "c");
    EXPECT_TRUE(Calls().empty());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (Journal{"c:Awake", "c:OnEnable"}));
}

// Adds a component to another object from its own Update.
class Spawner : public Component {
    TITAN_COMPONENT(Spawner, Component)
public:
    // A Ref turns false once its object is destroyed, which Update checks before using it.
    Ref<GameObject> target;
    bool done = false;
    void Update() override {
        if (done || !target) return;
        done = true;
        // The label is set after AddComponent without a scope, so Awake may be recorded under the
        // default label; the test therefore looks at Start and Update only.
        target->AddComponent<Recorder>()->label = "late";
    }
};
TITAN_DEFINE_COMPONENT(Spawner)

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsOnTheNext) {
    GameObject* o = Create("o");
    auto* spawner = o->AddComponent<Spawner>();
    spawner->target = Create("target");
    Frames(1);  // Spawner starts this frame; its first Update adds the recorder
    Frames(1);  // the spawner's second frame
    Frames(1);
    Journal starts = Filter(Recorder::Journal(), {"Start", "Update"});
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), "late:Start");
    // Three frames give two updates: the recorder is added in the first and runs in the second and
    // third.
    EXPECT_EQ(Filter(Recorder::Journal(), {"Update"}).size(), 2u) << "no Update in the frame it was added";
}

TEST_F(LifecycleTest, DestroyClearsHandlesOfTheWholeSubtree) {
    GameObject* parent = Create("parent");
    GameObject* child = Create("child", parent);
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> rec(AddRecorder(child, "c"));
    Frames(1);
    Object::Destroy(parent);
    // Destroying the parent only marks it; the child's handle holds until the frame ends, then the
    // whole subtree goes.
    EXPECT_TRUE(childRef);
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    EXPECT_EQ(Calls({"OnDestroy"}), (Journal{"c:OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    GameObject* o = Create("o");
    Ref<GameObject> ref(o);
    Object::Destroy(o, 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    // Of the 0.5 s delay 0.4 s has passed. These 2 s add nothing at scale 0, and the last 0.2 s
    // brings the total to 0.6 s.
    Seconds(2.0f);
    EXPECT_TRUE(ref) << "frozen while the time scale is 0";
    Time::SetTimeScale(1.0f);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = Create("o");
    Ref<Recorder> rec(AddRecorder(o, "a"));
    Frames(1);
    // Passing the component instead of its object removes just that component; the object and its
    // transform remain.
    Object::Destroy(rec.get());
    Frames(1);
    EXPECT_FALSE(rec);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(o->transform(), nullptr);
    EXPECT_EQ(Calls({"OnDisable", "OnDestroy"}), (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectNeverActivatedGetsNoOnDestroy) {
    GameObject* o = Create("o");
    o->SetActive(false);
    AddRecorder(o, "a");
    Object::Destroy(o);
    Frames(1);
    // OnDestroy is paired with Awake: a component that never woke is removed without any callback.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
    // The builder sets labels with no scope of its own, so the "crate:Awake" entry shows that
    // Instantiate holds Awake back until the builder has returned.
    ObjectTemplates::Register("Crate", [](Scene& s, Transform* parent) {
        GameObject* o = s.CreateObject("Crate", parent);
        o->AddComponent<Recorder>()->label = "crate";
        s.CreateObject("Lid", o->transform())->AddComponent<Recorder>()->label = "lid";
        return o;
    });
    GameObject* copy = scene().Instantiate("Crate", Vector3(1, 2, 3), Mathf::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    // Only the root's name gets the suffix; the child stays "Lid".
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Lid");
    EXPECT_NEAR(glm::distance(copy->transform()->position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(Calls({"Awake"}), (Journal{"crate:Awake", "lid:Awake"}));
    EXPECT_EQ(scene().Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("no object template named 'Nothing'"));
    // Templates are registered statically and would otherwise still be there for later tests.
    ObjectTemplates::Clear();
}

}  // namespace
}  // namespace titan::test
