#include "app/DriverTarget.h"

#include <gtest/gtest.h>

#include "app/DriverProbe.h"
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
        DriverProbe::total = 0;
        holderA = Create("HolderA");
        a = holderA->AddComponent<DriverProbe>();
        a->label = "a";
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
        EXPECT_NE(r.error.find(k.fragment), std::string::npos) << k.path << ": " << r.error;
    }
}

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
    EXPECT_EQ(ReadText("DriverProbe#2.label"), "b");
    EXPECT_NE(ReadText("DriverProbe#3.label").find("there are 2 live"), std::string::npos);
    EXPECT_NE(ReadText("DriverProbe.partner.label").find("is null"), std::string::npos);
    EXPECT_EQ(ReadText("DriverProbe.slots[0]"), "null");
}

TEST_F(DriverTargetTest, WithNoActiveComponentTheFirstLiveOneIsUsed) {
    b->gameObject()->SetActive(false);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(ReadText("DriverProbe.label"), "a");
}

TEST_F(DriverTargetTest, ClassWideMembersNeedNoComponent) {
    for (DriverProbe* p : {a, b, c})
        Object::Destroy(p->gameObject());
    Frames(1);
    DriverProbe::total = 7;
    EXPECT_EQ(ReadText("DriverProbe.total"), "7");
    DriverTargetResult call = DriverTarget::Resolve("DriverProbe.AddToTotal", DriverTarget::Mode::Call);
    ASSERT_TRUE(call.ok) << call.error;
    call.operation->call(nullptr, Value(3));
    EXPECT_EQ(DriverProbe::total, 10);
    EXPECT_NE(ReadText("DriverProbe.label").find("no live DriverProbe"), std::string::npos);
}

TEST_F(DriverTargetTest, WritesReachFieldsListEntriesAndObjectMembers) {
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
    EXPECT_TRUE(holderA->activeInHierarchy());
    set("DriverProbe#3.position", Value(Vector3(7, 8, 9)));
    EXPECT_EQ(c->transform()->position(), Vector3(7, 8, 9));

    EXPECT_FALSE(Read("DriverProbe.doubled").set);
    EXPECT_FALSE(Read("DriverProbe.scores.count").set);
    DriverTargetResult layer = Read("DriverProbe.layer");
    EXPECT_FALSE(layer.set(Value(40)));  // layers run 0 to 31
}

TEST_F(DriverTargetTest, OperationsResolveOnTheComponentOrTheFirstComponentOfAnObject) {
    DriverTargetResult r = DriverTarget::Resolve("DriverProbe.partner.Add", DriverTarget::Mode::Call);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.receiver.get(), c);
    EXPECT_EQ(r.operation->parameter, ValueKind::Int);

    r = DriverTarget::Resolve("DriverProbe.slots[0].Bump", DriverTarget::Mode::Call);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.receiver.get(), c);

    r = DriverTarget::Resolve("DriverProbe.Nothing", DriverTarget::Mode::Call);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("has no operation 'Nothing'"), std::string::npos);
}

}  // namespace
}  // namespace titan::test
