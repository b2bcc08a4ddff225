/*
 * Resolves text paths such as DriverProbe.partner.label against live objects and checks what comes
 * back. A path starts at a class name, picks one component, and then steps through fields, list
 * entries, object members, components or children. The result carries a value with its kind and,
 * where writing is possible, a setter; in call mode it carries an operation and its receiver.
 * Failures come back as a message in the result. The tests share three probes wired to each other,
 * and several of them rewire or destroy those probes before resolving again.
 */
#include "app/DriverTarget.h"

#include <gtest/gtest.h>

#include "app/DriverProbe.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// Three probes in creation order: a (on an inactive object), b, c; b refers to c and to a's
// object, and lists two slots (the second one empty).
class DriverTargetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // total belongs to the class and not to one probe, so without this it would carry over
        // from an earlier test.
        DriverProbe::total = 0;
        holderA = Create("HolderA");
        a = holderA->AddComponent<DriverProbe>();
        a->label = "a";
        // With a switched off, a bare DriverProbe path lands on b, while DriverProbe#1 still names
        // a. Many expected values below rest on this difference.
        holderA->SetActive(false);
        GameObject* holderB = Create("HolderB");
        holderB->SetTag("Player");
        holderB->transform()->SetPosition({4, 5, 6});
        b = holderB->AddComponent<DriverProbe>();
        b->label = "b";
        c = Create("HolderC")->AddComponent<DriverProbe>();
        c->label = "c";
        b->partner = c;
        b->target = holderA;
        b->scores = {10, 20, 30};
        b->slots = {Ref<GameObject>(c->gameObject()), Ref<GameObject>()};
    }

    DriverTargetResult Read(const char* path) { return DriverTarget::Resolve(path); }
    // Folds a failure into the returned text, so a mismatch in a table of cases prints the reason
    // next to the path.
    std::string ReadText(const char* path) {
        DriverTargetResult r = Read(path);
        return r.ok ? r.value.ToString() : "error: " + r.error;
    }

    GameObject* holderA = nullptr;
    DriverProbe* a = nullptr;
    DriverProbe* b = nullptr;
    DriverProbe* c = nullptr;
};

TEST_F(DriverTargetTest, ReadsMembersThroughChainsIndicesAndObjectNames) {
    struct Case {
        const char* path;
        const char* value;
    };
    // Take DriverProbe.target.DriverProbe.label: the bare class name picks b, target leads to
    // HolderA, the second class name steps to the probe on that object, and its label is a. That
    // step works although the object is inactive. In a similar way tag, layer and position are
    // answered by the object that carries the probe, and count after a list gives its length.
    const Case cases[] = {
        {"DriverProbe.label", "b"},    // the first live one on an active object
        {"DriverProbe#1.label", "a"},  // k-th counts inactive ones, in creation order
        {"DriverProbe#3.label", "c"},
        {"DriverProbe.partner.label", "c"},
        {"DriverProbe.partner.name", "HolderC"},  // not a field: the component's object answers
        {"DriverProbe.target.active", "false"},
        {"DriverProbe.target.activeSelf", "false"},
        {"DriverProbe.target.DriverProbe.label", "a"},
        {"DriverProbe.tag", "Player"},
        {"DriverProbe.layer", "0"},
        {"DriverProbe.position", "(4, 5, 6)"},
        {"DriverProbe.transform.position", "(4, 5, 6)"},
        {"DriverProbe.scores[1]", "20"},
        {"DriverProbe.scores.count", "3"},
        {"DriverProbe.slots.count", "2"},
        {"DriverProbe.slots[0].DriverProbe.label", "c"},
        {"DriverProbe.slots[0].name", "HolderC"},
        {"DriverProbe.doubled", "0"},
        {"DriverProbe.offset", "(1, 2, 3)"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ReadText(k.path), k.value) << k.path;
}

TEST_F(DriverTargetTest, FailuresSayWhatIsMissing) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    // Numbering after # starts at 1, so #0 is malformed while #4 is well formed but too high for
    // three probes. List indices start at 0, so scores[3] is one past the end. slots[1] is a valid
    // entry that happens to be null, and fails only because another step follows it.
    const Case cases[] = {
        {"Nobody.x", "unknown class 'Nobody'"},
        {"DriverProbe.missing", "DriverProbe has no member 'missing'"},
        {"DriverProbe.partner.missing", "has no member 'missing'"},
        {"DriverProbe#4.label", "there are 3 live DriverProbe components"},
        {"DriverProbe#0.label", "'#' needs a number from 1"},
        {"DriverProbe.scores[3]", "index out of range (count 3)"},
        {"DriverProbe.label[0]", "is not a list"},
        {"DriverProbe.slots[1].name", "DriverProbe.slots[1] is null"},
        {"DriverProbe.count.x", "is a int, it has no member 'x'"},
        {"DriverProbe.Bump", "is an operation: use call"},
        {"DriverProbe.partner.Transform.x", "has no member 'x'"},
        {"DriverProbe.scores[x]", "a list index is a number"},
        {"DriverProbe..label", "empty member name"},
        {".label", "does not start with a class name"},
        {"DriverProbe.offset.x", "DriverProbe.offset is a vector3, it has no member 'x'"},
    };
    for (const Case& k : cases) {
        DriverTargetResult r = Read(k.path);
        EXPECT_FALSE(r.ok) << k.path;
        // The expected strings are fragments that may stand anywhere in the message, so the text
        // around them can change without breaking a case.
        EXPECT_NE(r.error.find(k.fragment), std::string::npos) << k.path << ": " << r.error;
    }
}

// Null is a proper value when it is the last step of a path and an error only when something has
// to be read through it. The error names the part of the path that was null, not the whole path.
TEST_F(DriverTargetTest, ANullReferenceReadsAsNullAndEndsTheChain) {
    b->partner = nullptr;
    DriverTargetResult r = Read("DriverProbe.partner");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value.AsObject(), nullptr);
    EXPECT_NE(Read("DriverProbe.partner.label").error.find("DriverProbe.partner is null"), std::string::npos);
}

TEST_F(DriverTargetTest, DestroyedTargetsAreSkippedAndReferencesToThemReadNull) {
    Object::Destroy(c->gameObject());
    Frames(1);
    // Numbers count live probes only: with c gone, #2 is still b, #3 no longer exists, and the
    // message reports two.
    EXPECT_EQ(ReadText("DriverProbe#2.label"), "b");
    EXPECT_NE(ReadText("DriverProbe#3.label").find("there are 2 live"), std::string::npos);
    EXPECT_NE(ReadText("DriverProbe.partner.label").find("is null"), std::string::npos);
    // The list keeps its entry for the destroyed object, and that entry reads as null instead of
    // being out of range.
    EXPECT_EQ(ReadText("DriverProbe.slots[0]"), "null");
}

// A bare class name prefers a probe on an active object. Here there is none, so it falls back to
// the first live one in creation order, which is a.
TEST_F(DriverTargetTest, WithNoActiveComponentTheFirstLiveOneIsUsed) {
    b->gameObject()->SetActive(false);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(ReadText("DriverProbe.label"), "a");
}

TEST_F(DriverTargetTest, ClassWideMembersNeedNoComponent) {
    // With every probe gone, only members that belong to the class itself can still be reached.
    for (DriverProbe* p : {a, b, c})
        Object::Destroy(p->gameObject());
    Frames(1);
    DriverProbe::total = 7;
    EXPECT_EQ(ReadText("DriverProbe.total"), "7");
    DriverTargetResult call = DriverTarget::Resolve("DriverProbe.AddToTotal", DriverTarget::Mode::Call);
    ASSERT_TRUE(call.ok) << call.error;
    // A class-wide operation needs no object, so the receiver is null. It adds 3 to the 7 set
    // above, giving 10.
    call.operation->call(nullptr, Value(3));
    EXPECT_EQ(DriverProbe::total, 10);
    EXPECT_NE(ReadText("DriverProbe.label").find("no live DriverProbe"), std::string::npos);
}

TEST_F(DriverTargetTest, WritesReachFieldsListEntriesAndObjectMembers) {
    // Resolves the path anew for each write. An empty setter means the member is read-only, and
    // the setter's return value tells whether the value was accepted. A failed ASSERT leaves just
    // this lambda, so the check of the effect after it still runs.
    auto set = [&](const char* path, Value v) {
        DriverTargetResult r = Read(path);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(r.set) << path;
        EXPECT_TRUE(r.set(v)) << path;
    };
    set("DriverProbe.partner.count", Value(4));
    EXPECT_EQ(c->count, 4);
    set("DriverProbe.scores[2]", Value(99));
    EXPECT_EQ(b->scores, (std::vector<int>{10, 20, 99}));
    set("DriverProbe.target.active", Value(true));
    // From here on a is active as well, so a bare DriverProbe path now picks a instead of b.
    // Numbered paths do not depend on activity, so #3 is still c.
    EXPECT_TRUE(holderA->activeInHierarchy());
    set("DriverProbe#3.position", Value(Vector3(7, 8, 9)));
    EXPECT_EQ(c->transform()->position(), Vector3(7, 8, 9));

    // Computed members and list lengths can be read but offer no setter.
    EXPECT_FALSE(Read("DriverProbe.doubled").set);
    EXPECT_FALSE(Read("DriverProbe.scores.count").set);
    DriverTargetResult layer = Read("DriverProbe.layer");
    // Here a setter exists but turns the value down, unlike the read-only members above, which
    // have none.
    EXPECT_FALSE(layer.set(Value(40)));  // layers run 0 to 31
}

TEST_F(DriverTargetTest, OperationsResolveOnTheComponentOrTheFirstComponentOfAnObject) {
    // In call mode the last step names an operation. The result holds the operation and the
    // component to call it on, and nothing is run by resolving it.
    DriverTargetResult r = DriverTarget::Resolve("DriverProbe.partner.Add", DriverTarget::Mode::Call);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.receiver.get(), c);
    EXPECT_EQ(r.operation->parameter, ValueKind::Int);

    // slots[0] refers to a GameObject, yet the receiver is the probe on that object, because that
    // is where Bump is found.
    r = DriverTarget::Resolve("DriverProbe.slots[0].Bump", DriverTarget::Mode::Call);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.receiver.get(), c);

    r = DriverTarget::Resolve("DriverProbe.Nothing", DriverTarget::Mode::Call);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("has no operation 'Nothing'"), std::string::npos);
}

// HolderB's object holds a small tree: Panel (with Title, and "Stat (2)" holding a probe) and a
// second child also named Title, which a path cannot reach past the first.
TEST_F(DriverTargetTest, SlashStepsDownToAChildByName) {
    GameObject* panel = Create("Panel");
    panel->transform()->SetParent(b->transform());
    GameObject* title = Create("Title");
    title->transform()->SetParent(panel->transform());
    title->SetTag("Heading");
    GameObject* stat = Create("Stat (2)");
    stat->transform()->SetParent(panel->transform());
    stat->AddComponent<DriverProbe>()->label = "deep";
    GameObject* late = Create("Title");
    late->transform()->SetParent(panel->transform());
    late->SetTag("Second");
    // Replaces the reference to HolderA from SetUp, so the target paths below start at Panel.
    b->target = panel;

    struct Case {
        const char* path;
        const char* value;
    };
    // A slash after a component starts from the children of its object, so DriverProbe/Panel works
    // without naming gameObject. Blanks and parentheses belong to a child's name, which runs up to
    // the next dot or slash: Stat (2).DriverProbe splits into the child and then its component.
    const Case good[] = {
        {"DriverProbe/Panel/Title.tag", "Heading"},  // the first child of the name
        {"DriverProbe.target/Title.name", "Title"},
        {"DriverProbe.target/Stat (2).DriverProbe.label", "deep"},
        {"DriverProbe.gameObject/Panel/Stat (2).active", "true"},
    };
    for (const Case& k : good)
        EXPECT_EQ(ReadText(k.path), k.value) << k.path;
    // The message for a missing child lists the existing ones in order, and a name used twice is
    // listed twice. A value that is not an object, such as count, has no children to step to.
    const Case bad[] = {
        {"DriverProbe.target/Missing.name",
         "DriverProbe.target: object 'Panel' has no child 'Missing' (its children: 'Title', 'Stat (2)', "
         "'Title')"},
        {"DriverProbe.partner/Any", "object 'HolderC' has no child 'Any' (it has no children)"},
        {"DriverProbe.count/Any", "DriverProbe.count is a int, it has no child 'Any'"},
        {"DriverProbe.target/", "empty child name after '/'"},
        {"DriverProbe.target//Title", "empty child name after '/'"},
    };
    for (const Case& k : bad) {
        DriverTargetResult r = Read(k.path);
        EXPECT_FALSE(r.ok) << k.path;
        EXPECT_NE(r.error.find(k.value), std::string::npos) << k.path << ": " << r.error;
    }
    // A destroyed child is not found, and a write reaches the child itself.
    Object::Destroy(title);
    Frames(1);
    // Once the first Title is gone, the same path reaches the second one, whose tag is Second.
    EXPECT_EQ(ReadText("DriverProbe.target/Title.tag"), "Second");
    DriverTargetResult name = Read("DriverProbe.target/Title.name");
    ASSERT_TRUE(name.set);
    EXPECT_TRUE(name.set(Value("Renamed")));
    EXPECT_EQ(late->name(), "Renamed");
}

// Time is no component, so its paths need no live object. Its members can be read but not set, and
// the name Time alone is not a value.
TEST_F(DriverTargetTest, TimeReadsTheGameClock) {
    Frames(3);
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(ReadText("Time.timeScale"), "0.5");
    EXPECT_EQ(Read("Time.time").value.AsFloat(), Time::time());
    EXPECT_GT(Time::time(), 0.0f);
    EXPECT_EQ(Read("Time.frameCount").value.AsInt(), static_cast<int>(Time::frameCount()));
    EXPECT_FALSE(Read("Time.timeScale").set);  // read-only
    // The time scale is static state, so it is put back to normal speed once it has been read.
    Time::SetTimeScale(1.0f);
    EXPECT_NE(Read("Time.speed").error.find("Time has no member 'speed'"), std::string::npos);
    EXPECT_NE(Read("Time").error.find("Time has no value of its own"), std::string::npos);
    EXPECT_NE(Read("Time.time.x").error.find("Time.time is a float"), std::string::npos);
}

TEST_F(DriverTargetTest, AnimatorParametersReadAndWriteByName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->Float("Speed", 1.5f).Int("Gear", 2).Bool("Aim").Trigger("Die");
    controller->AddState({.name = "Idle"});
    // HolderA is inactive, but this is the only Animator, so the bare class name still finds it by
    // falling back to the first live one.
    auto* animator = holderA->AddComponent<Animator>();
    animator->SetController(controller);
    b->target = holderA;

    EXPECT_EQ(ReadText("Animator.param.Speed"), "1.5");
    EXPECT_EQ(ReadText("DriverProbe.target.Animator.param.Gear"), "2");
    EXPECT_EQ(ReadText("Animator.param.Die"), "false");
    animator->SetTrigger("Die");
    // Reading a trigger does not use it up; it shows as true while it is pending.
    EXPECT_EQ(ReadText("Animator.param.Die"), "true");  // pending: no transition took it

    struct Write {
        const char* path;
        Value value;
        bool taken;
    };
    // The refused write comes after Gear was set to 5, so the later check for 5 also proves that a
    // value of the wrong kind leaves the parameter alone.
    const Write writes[] = {
        {"Animator.param.Speed", Value(3.0f), true},
        {"Animator.param.Gear", Value(5), true},
        {"Animator.param.Aim", Value(true), true},
        {"Animator.param.Gear", Value("fast"), false},
    };
    for (const Write& w : writes) {
        DriverTargetResult r = Read(w.path);
        ASSERT_TRUE(r.ok && r.set) << w.path << ": " << r.error;
        EXPECT_EQ(r.set(w.value), w.taken) << w.path;
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator->GetInteger("Gear"), 5);
    EXPECT_TRUE(animator->GetBool("Aim"));
    EXPECT_EQ(Read("Animator.param.Gear").kind, ValueKind::Int);  // arguments convert to it

    // The parameters are listed in the order in which the controller declared them.
    EXPECT_NE(Read("Animator.param.Run").error.find("has no parameter 'Run' (it has Speed, Gear, Aim, Die)"),
              std::string::npos)
        << Read("Animator.param.Run").error;
    EXPECT_NE(Read("Animator.param").error.find("Animator.param needs a parameter name"), std::string::npos);
    // Without a controller there are no parameters at all, so even Speed, which worked before, is
    // now unknown.
    animator->SetController(nullptr);
    EXPECT_NE(Read("Animator.param.Speed").error.find("(it has none)"), std::string::npos);
}

}  // namespace
}  // namespace titan::test
