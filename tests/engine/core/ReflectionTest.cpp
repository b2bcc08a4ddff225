/*
 * Tests access to component members by name, delayed calls and the typed event. Turret registers
 * its fields and operations in Bind; the tests then look them up through TypeInfo, or hand their
 * names to SendMessage and Invoke, and check the effect on the C++ members. Delayed calls advance
 * as Seconds and Frames move the engine on, so the timing checks land between the expected firing
 * times. EventTest needs no engine and stands alone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Event.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class Turret : public Recorder {
    TITAN_COMPONENT(Turret, Recorder)
public:
    // The tests reach members by these names; ticks is left unbound and is read directly, while
    // label, Damage and Hit come from the base class.
    static void Bind(ClassBinder<Turret>& b) {
        b.Field("ammo", &Turret::ammo)
            .Field("aim", &Turret::aim)
            .Field("targets", &Turret::targets)
            .Field("owner", &Turret::owner)
            .StaticField("instance", &Turret::instance)
            .Op("Tick", &Turret::Tick)
            .Op("Total", &Turret::Total);
    }
    static inline Ref<Turret> instance;
    int ammo = 3;
    Vector3 aim{0, 0, 1};
    std::vector<Ref<GameObject>> targets;
    Ref<GameObject> owner;
    int ticks = 0;
    void Tick() { ++ticks; }
    int Total() const { return ammo * 10; }
};
TITAN_DEFINE_COMPONENT(Turret)

class ReflectionTest : public EngineFixture {};

TEST_F(ReflectionTest, FieldsAndOperationsByNameIncludingTheBaseClass) {
    const TypeInfo* type = TypeInfo::Find("Turret");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA(Recorder::StaticType()));
    auto* t = Create("t")->AddComponent<Turret>();
    t->owner = t->gameObject();
    t->targets = {Create("a"), Create("b")};

    EXPECT_EQ(type->FindField("ammo")->get(t).AsInt(), 3);
    // Text is converted to the field's type: "7" becomes 7, while "seven" has no int form, so set
    // returns false and ammo keeps 7.
    EXPECT_TRUE(type->FindField("ammo")->set(t, Value("7")));
    EXPECT_EQ(t->ammo, 7);
    EXPECT_FALSE(type->FindField("ammo")->set(t, Value("seven"))) << "a value that does not fit is refused";
    EXPECT_EQ(t->ammo, 7);
    EXPECT_TRUE(type->FindField("label")->set(t, Value("from base")));
    EXPECT_EQ(t->label, "from base");
    EXPECT_EQ(type->FindField("enabled")->kind, ValueKind::Bool);
    EXPECT_EQ(type->FindField("aim")->get(t).AsVector3(), Vector3(0, 0, 1));
    EXPECT_EQ(type->FindField("owner")->get(t).AsObject(), t->gameObject());
    EXPECT_EQ(type->FindField("targets")->get(t).AsList()->size(), 2u);

    // A static field needs no object, hence the nullptr passed to get. The reference is cleared
    // afterwards because the static member outlives this test.
    Turret::instance = t;
    EXPECT_EQ(type->FindField("instance")->get(nullptr).AsObject(), t);
    Turret::instance = nullptr;

    // ammo was set to 7 above, so Total returns 7 * 10 = 70.
    EXPECT_EQ(type->FindOperation("Total")->call(t, {}).AsInt(), 70);
    type->FindOperation("Damage")->call(t, Value(30));
    EXPECT_FLOAT_EQ(t->lastAmount, 30.0f) << "an int argument reaches a float parameter";
    EXPECT_EQ(type->FindOperation("Damage")->parameter, ValueKind::Float);
    EXPECT_EQ(type->FindField("nothing"), nullptr);
    EXPECT_EQ(type->FindOperation("nothing"), nullptr);
}

TEST_F(ReflectionTest, SendMessageReachesEveryComponentThatHasTheOperation) {
    GameObject* o = Create("o");
    auto* a = o->AddComponent<Recorder>();
    auto* b = o->AddComponent<Turret>();
    b->SetEnabled(false);
    o->SendMessage("Damage", Value(12.5f));
    o->SendMessage("NoSuchReceiver", Value(1));
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1) << "disabled components still receive messages";
    EXPECT_FLOAT_EQ(a->lastAmount, 12.5f);
    o->SendMessage("Say", Value("hello"));
    EXPECT_EQ(a->lastText, "hello");

    o->SetActive(false);
    o->SendMessage("Hit");
    EXPECT_EQ(a->hits, 1) << "an inactive object receives nothing";
}

TEST_F(ReflectionTest, DelayedCallsFireInScaledTimeAndOutliveDisabling) {
    auto* t = Create("t")->AddComponent<Turret>();
    t->Invoke("Tick", 0.5f);
    t->InvokeRepeating("Hit", 1.0f, 1.0f);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    EXPECT_TRUE(t->IsInvoking());
    // Stops at 0.45 s, short of the 0.5 s delay; the further 0.1 s below takes the clock to 0.55
    // s, past it.
    Seconds(0.45f);
    EXPECT_EQ(t->ticks, 0);
    t->SetEnabled(false);
    Seconds(0.1f);
    EXPECT_EQ(t->ticks, 1) << "fires while disabled";
    EXPECT_FALSE(t->IsInvoking("Tick"));

    t->gameObject()->SetActive(false);
    // The clock goes from 0.55 s to 3.55 s, so Hit fires at 1, 2 and 3 s.
    Seconds(3.0f);
    EXPECT_EQ(t->hits, 3) << "the repeating call keeps firing on an inactive object";

    Time::SetTimeScale(0.0f);
    Seconds(5.0f);
    EXPECT_EQ(t->hits, 3) << "frozen at time scale 0";
    Time::SetTimeScale(1.0f);

    t->CancelInvoke("Hit");
    EXPECT_FALSE(t->IsInvoking());
    Seconds(2.0f);
    EXPECT_EQ(t->hits, 3);
}

TEST_F(ReflectionTest, DelayedCallsEndWithTheirComponent) {
    GameObject* o = Create("o");
    auto* t = o->AddComponent<Turret>();
    t->InvokeRepeating("Tick", 0.1f, 0.1f);
    t->Invoke("Nope", 0.1f);
    EXPECT_TRUE(Log::Contains("Turret.Nope couldn't be called"));
    // 0.35 s covers the firings at 0.1, 0.2 and 0.3 s and stays clear of the one due at 0.4 s.
    Seconds(0.35f);
    int ticks = t->ticks;
    EXPECT_EQ(ticks, 3);
    Object::Destroy(o);
    Frames(1);
    EXPECT_EQ(engine->scheduler().invokeCount(), 0u);
    Seconds(1.0f);  // nothing fires into freed memory (the sanitizers would tell)
}

TEST_F(ReflectionTest, CancelAllStopsOnlyThatComponent) {
    auto* a = Create("a")->AddComponent<Turret>();
    auto* b = Create("b")->AddComponent<Turret>();
    // A first delay of 0 fires once within the first 0.1 s. a is cancelled there with 1 tick; b
    // runs on to 1.1 s and ticks at 0, 0.5 and 1.0 s, which makes 3.
    a->InvokeRepeating("Tick", 0.0f, 0.5f);
    b->InvokeRepeating("Tick", 0.0f, 0.5f);
    Seconds(0.1f);
    a->CancelInvoke();
    Seconds(1.0f);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 3);
}

TEST(EventTest, SubscribeRaiseAndUnsubscribeDuringRaise) {
    Event<int> died;
    died.Raise(1);  // nobody listens: nothing happens
    std::vector<std::string> calls;
    // Declared before the handlers because the lambdas capture them by reference and read them
    // during the raise, after Subscribe has filled them in.
    Event<int>::Token second = 0, third = 0;
    auto first = died.Subscribe([&](int id) {
        calls.push_back("first " + std::to_string(id));
        died.Unsubscribe(second);  // the later handler must not run in this raise
    });
    second = died.Subscribe([&](int id) { calls.push_back("second " + std::to_string(id)); });
    third = died.Subscribe([&](int) {
        calls.push_back("third");
        died.Unsubscribe(third);  // unsubscribing itself
    });
    // Raise(9) runs first, which removes second, then third, which removes itself. Raise(10) finds
    // just first, whose repeated Unsubscribe of the removed token changes nothing.
    died.Raise(9);
    died.Raise(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 9", "third", "first 10"}));
    died.Unsubscribe(first);
    EXPECT_EQ(died.subscriberCount(), 0u);
}

}  // namespace
}  // namespace titan::test
