#include "combat/DamageDispatch.h"

#include <set>
#include <string>
#include <vector>

#include "combat/DispatchReceivers.h"
#include "combat/MissileMover.h"
#include "combat/Particlecollision.h"
#include "combat/PlayerBulletMover.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "kits/KitFixture.h"
#include "kits/shooter/CharacterHealth.h"

namespace titan::test {
namespace {

// Since the fixed amounts in the table are 50, 100 and 500, a 7 in a logged call proves that the
// amount was taken from the sender.
constexpr float kSender = 7.0f;  // the sender's own damage, unlike every fixed amount

// How a contact reaches the struck object.
enum class Contact {
    // The bullet, missile and effect kinds go through the callbacks of PlayerBulletMover,
    // MissileMover and Particlecollision, so those components' own choice of rules is tested too.
    // The last two call DamageDispatch::Run directly with a named set of rules.
    BulletCollision,
    BulletParticle,
    MissileCollision,
    MissileTrigger,
    EffectCollision,
    EffectTrigger,
    DamageCounterTrigger,
    SuperSonicTrigger
};

// These values are held in a std::set, so a target's receivers are added in the order listed here,
// whatever order a table row writes them in. The row {kRobot2, kRobot} adds kRobot first, for
// example.
enum Piece { kDroid, kSoldier, kRobot, kRobot2, kBlast, kBlast2, kCivilian, kHealth };

// What was struck: a body "Body" (tag, rigid body) with a collider child "Part", each carrying some
// receivers. A particle hit names one object only, so there "Part" is the body and carries both sets.
struct Target {
    // Used only in failure messages, to tell which row of the table went wrong.
    const char* name;
    const char* tag;
    std::set<Piece> onBody;
    std::set<Piece> onPart;
    // Null leaves the collider's tag as it was created.
    const char* partTag = nullptr;  // the collider's own tag, when it has one
};

// One contact against the target: every call in the order made (receiver, the object it sits on,
// amount, GetDamage's struck object), and the character health lost.
struct Case {
    // A row may leave healthLoss out. It is then 0 and still checked, so an unexpected loss of
    // health fails the case.
    Contact contact;
    std::vector<DispatchCall> calls;
    float healthLoss = 0.0f;
};

// One struck object with its expected outcome for every contact kind. Contacts that should do
// nothing are written out with an empty call list, so that silence is tested as well.
struct TargetCases {
    Target target;
    std::vector<Case> cases;
};

// The calls as the stand-ins log them: on which object, with which amount. A destructible's
// GetDamage also names the struck object: the collider's own, which is the one it sits on.
DispatchCall Droid(const char* on) {
    // This helper takes no amount: a droid call is expected to log -1 whichever contact caused it,
    // even one whose sender carries 7.
    return {"droid", on, -1.0f, ""};
}
DispatchCall Soldier(const char* on, float amount) {
    return {"soldier", on, amount, ""};
}
DispatchCall Robot(const char* on, float amount) {
    return {"robot", on, amount, ""};
}
DispatchCall Robot2(const char* on, float amount) {
    return {"robot2", on, amount, ""};
}
DispatchCall Blast(const char* on, float amount) {
    // The object's name appears twice, as the holder of the receiver and as the struck object
    // passed to GetDamage. Blast("Part", 50) therefore fails if the body is handed over instead of
    // the collider's object.
    return {"blast", on, amount, on};
}
DispatchCall Blast2(const char* on, float amount) {
    return {"blast2", on, amount, on};
}
DispatchCall Civilian(const char* on, float amount) {
    // The struck-object field stays empty here, as for the soldier and robot calls; only the two
    // destructibles fill it.
    return {"civilian", on, amount, ""};
}

// Every contact kind against every kind of struck object, written out call by call.
const TargetCases kTable[] = {
    {{"droid", "DroidEnemy", {kDroid}, {}},
     {
         {Contact::BulletCollision, {Droid("Body")}},
         {Contact::BulletParticle, {Droid("Part")}},
         {Contact::MissileCollision, {Droid("Body")}},
         {Contact::MissileTrigger, {}},
         {Contact::EffectCollision, {}},
         {Contact::EffectTrigger, {}},
         {Contact::DamageCounterTrigger, {Droid("Body")}},
         {Contact::SuperSonicTrigger, {Droid("Body")}},
     }},
    {{"soldier with robot controller", "Enemy", {kSoldier, kRobot}, {}},
     {
         {Contact::BulletCollision, {Soldier("Body", 100), Robot("Body", kSender)}},
         {Contact::BulletParticle, {Soldier("Part", 100), Robot("Part", kSender)}},
         {Contact::MissileCollision, {Soldier("Body", 500), Robot("Body", kSender)}},
         {Contact::MissileTrigger, {Soldier("Body", 500), Robot("Body", kSender)}},
         {Contact::EffectCollision, {Soldier("Body", 500), Robot("Body", 100)}},
         {Contact::EffectTrigger, {Soldier("Body", 500), Robot("Body", 100)}},
         {Contact::DamageCounterTrigger, {Soldier("Body", 500), Robot("Body", kSender)}},
         {Contact::SuperSonicTrigger, {Soldier("Body", 500), Robot("Body", kSender)}},
     }},
    {{"Enemy without controllers", "Enemy", {}, {}},
     {
         {Contact::BulletCollision, {}},
         {Contact::BulletParticle, {}},
         {Contact::MissileCollision, {}},
         {Contact::MissileTrigger, {}},
         {Contact::EffectCollision, {}},
         {Contact::EffectTrigger, {}},
         {Contact::DamageCounterTrigger, {}},
         {Contact::SuperSonicTrigger, {}},
     }},
    {{"controllers without a tag", "Untagged", {kDroid, kSoldier, kRobot, kRobot2}, {}},
     {
         {Contact::BulletCollision, {}},
         {Contact::BulletParticle, {}},
         {Contact::MissileCollision, {}},
         {Contact::MissileTrigger, {}},
         {Contact::EffectCollision, {}},
         {Contact::EffectTrigger, {}},
         {Contact::DamageCounterTrigger, {}},
         {Contact::SuperSonicTrigger, {}},
     }},
    {{"destructibles", "Untagged", {}, {kBlast, kBlast2}},
     {
         {Contact::BulletCollision, {Blast("Part", 50), Blast2("Part", 50)}},
         {Contact::BulletParticle, {Blast("Part", 50), Blast2("Part", 50)}},
         {Contact::MissileCollision, {Blast("Part", 100), Blast2("Part", 100)}},
         {Contact::MissileTrigger, {Blast("Part", 100), Blast2("Part", 100)}},
         {Contact::EffectCollision, {Blast("Part", 100), Blast2("Part", 100)}},
         {Contact::EffectTrigger, {Blast("Part", 100), Blast2("Part", 100)}},
         {Contact::DamageCounterTrigger, {Blast("Part", 100), Blast2("Part", 100)}},
         {Contact::SuperSonicTrigger, {Blast("Part", 100), Blast2("Part", 100)}},
     }},
    {{"civilian", "Untagged", {}, {kCivilian}},
     {
         {Contact::BulletCollision, {Civilian("Part", 500)}},
         {Contact::BulletParticle, {Civilian("Part", 500)}},
         {Contact::MissileCollision, {Civilian("Part", 500)}},
         {Contact::MissileTrigger, {Civilian("Part", 500)}},
         {Contact::EffectCollision, {Civilian("Part", 500)}},
         {Contact::EffectTrigger, {Civilian("Part", 500)}},
         {Contact::DamageCounterTrigger, {Civilian("Part", 500)}},
         {Contact::SuperSonicTrigger, {}},
     }},
    {{"character health", "Untagged", {}, {kHealth}},
     {
         {Contact::BulletCollision, {}, 100},
         {Contact::BulletParticle, {}, 100},
         {Contact::MissileCollision, {}, 100},
         {Contact::MissileTrigger, {}, 100},
         {Contact::EffectCollision, {}},
         {Contact::EffectTrigger, {}},
         {Contact::DamageCounterTrigger, {}},
         {Contact::SuperSonicTrigger, {}},
     }},
    {{"second robot kind", "EnemyCar", {kRobot2, kRobot}, {}},
     {
         {Contact::BulletCollision, {Robot2("Body", 100)}},
         {Contact::BulletParticle, {Robot2("Part", 100)}},
         {Contact::MissileCollision, {}},
         {Contact::MissileTrigger, {Robot2("Body", 100)}},
         {Contact::EffectCollision, {Robot2("Body", 100)}},
         {Contact::EffectTrigger, {Robot2("Body", 100)}},
         {Contact::DamageCounterTrigger, {Robot2("Body", 100)}},
         {Contact::SuperSonicTrigger, {Robot2("Body", kSender)}},
     }},
    // Body-side receivers on the collider and collider-side ones on the body: none is found, except
    // by a particle hit, where both sides are the one object.
    {{"lookups on the wrong side", "Enemy", {kBlast, kCivilian, kHealth}, {kSoldier}},
     {
         {Contact::BulletCollision, {}},
         {Contact::BulletParticle, {Soldier("Part", 100), Blast("Part", 50), Civilian("Part", 500)}, 100},
         {Contact::MissileCollision, {}},
         {Contact::MissileTrigger, {}},
         {Contact::EffectCollision, {}},
         {Contact::EffectTrigger, {}},
         {Contact::DamageCounterTrigger, {}},
         {Contact::SuperSonicTrigger, {}},
     }},
    // The second robot kind comes last, except for the super-sonic projectile, where it comes before
    // the destructibles.
    {{"second robot and destructible", "EnemyCar", {kRobot2}, {kBlast}},
     {
         {Contact::BulletCollision, {Blast("Part", 50), Robot2("Body", 100)}},
         {Contact::BulletParticle, {Blast("Part", 50), Robot2("Part", 100)}},
         {Contact::MissileCollision, {Blast("Part", 100)}},
         {Contact::MissileTrigger, {Blast("Part", 100), Robot2("Body", 100)}},
         {Contact::EffectCollision, {Blast("Part", 100), Robot2("Body", 100)}},
         {Contact::EffectTrigger, {Blast("Part", 100), Robot2("Body", 100)}},
         {Contact::DamageCounterTrigger, {Blast("Part", 100), Robot2("Body", 100)}},
         {Contact::SuperSonicTrigger, {Robot2("Body", kSender), Blast("Part", 100)}},
     }},
    // Tags are read on the body: a tagged collider below an untagged body is no soldier.
    {{"tag on the collider only", "Untagged", {}, {kSoldier}, "Enemy"},
     {
         {Contact::BulletCollision, {}},
         {Contact::BulletParticle, {Soldier("Part", 100)}},
         {Contact::MissileCollision, {}},
         {Contact::MissileTrigger, {}},
         {Contact::EffectCollision, {}},
         {Contact::EffectTrigger, {}},
         {Contact::DamageCounterTrigger, {}},
         {Contact::SuperSonicTrigger, {}},
     }},
};

// Gives the contact a readable name for the failure trace. There is no default case, so compilers
// that check enum switches can point out a kind added to Contact but not here; a value outside the
// enum falls through to "?".
const char* Name(Contact c) {
    switch (c) {
        case Contact::BulletCollision:
            return "bullet collision";
        case Contact::BulletParticle:
            return "bullet particle";
        case Contact::MissileCollision:
            return "missile collision";
        case Contact::MissileTrigger:
            return "missile trigger";
        case Contact::EffectCollision:
            return "effect collision";
        case Contact::EffectTrigger:
            return "effect trigger";
        case Contact::DamageCounterTrigger:
            return "damage counter";
        case Contact::SuperSonicTrigger:
            return "super sonic";
    }
    return "?";
}

class DamageDispatchTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The log is static and would otherwise still hold calls from an earlier test.
        DispatchLog::calls.clear();
        DamageDispatch::receivers = DispatchLog::StandIns();
    }
    void TearDown() override {
        DamageDispatch::receivers = {};
        KitFixture::TearDown();
    }

    static void Add(GameObject* o, Piece p) {
        switch (p) {
            case kDroid:
                o->AddComponent<StandInDroid>();
                break;
            case kSoldier:
                o->AddComponent<StandInSoldier>();
                break;
            case kRobot:
                o->AddComponent<StandInRobot>();
                break;
            case kRobot2:
                o->AddComponent<StandInRobot2>();
                break;
            case kBlast:
                o->AddComponent<StandInBlast>();
                break;
            case kBlast2:
                o->AddComponent<StandInBlast2>();
                break;
            case kCivilian:
                o->AddComponent<StandInCivilian>();
                break;
            case kHealth:
                o->AddComponent<CharacterHealth>();
                break;
        }
    }

    // Makes the contact by hand and passes it straight to the handler, so no physics step is
    // involved and the outcome does not depend on shapes or movement. The part must already have a
    // collider, because it is dereferenced for the trigger kinds.
    void Deliver(Contact contact, GameObject* body, GameObject* part) {
        Collision collision;
        // The two sides of the struck object are kept apart: collider and gameObject name the
        // part, while rigidbody and transform name the body. Rules that read the wrong side find
        // other receivers or another tag, and the table shows it.
        collision.collider = part->GetComponent<Collider>();
        collision.rigidbody = body->GetComponent<Rigidbody>();
        collision.gameObject = part;
        collision.transform = body->transform();
        Collider& other = *part->GetComponent<Collider>();
        GameObject* sender = Create("Sender");
        switch (contact) {
            case Contact::BulletCollision:
                // The damage is set before the callback runs, since the callback is what passes it
                // on.
                sender->AddComponent<PlayerBulletMover>()->damage = kSender;
                sender->GetComponent<PlayerBulletMover>()->OnCollisionEnter(collision);
                break;
            case Contact::BulletParticle:
                sender->AddComponent<PlayerBulletMover>()->damage = kSender;
                // A particle hit hands over one object and no Collision, so nothing tells a body
                // from a part. The test passes the same object for both in this case.
                sender->GetComponent<PlayerBulletMover>()->OnParticleCollision(*part);
                break;
            case Contact::MissileCollision:
                sender->AddComponent<MissileMover>()->damage = kSender;
                sender->GetComponent<MissileMover>()->OnCollisionEnter(collision);
                break;
            case Contact::MissileTrigger:
                sender->AddComponent<MissileMover>()->damage = kSender;
                sender->GetComponent<MissileMover>()->OnTriggerEnter(other);
                break;
            case Contact::EffectCollision:
                // No damage is set on this sender. The table accordingly expects fixed amounts
                // from the effect kinds, such as 100 for a robot where a bullet passes on the
                // sender's 7.
                sender->AddComponent<Particlecollision>()->OnCollisionEnter(collision);
                break;
            case Contact::EffectTrigger:
                sender->AddComponent<Particlecollision>()->OnTriggerEnter(other);
                break;
            case Contact::DamageCounterTrigger:
                // There is no sender component here, so the sender's damage is passed as an
                // argument.
                DamageDispatch::Run(DamageDispatch::kDamageCounter, other, kSender);
                break;
            case Contact::SuperSonicTrigger:
                // Order differs for this set of rules. With a second-kind robot on the body and a
                // destructible on the part, the robot is called first with 7 and the destructible
                // next with 100; the damage counter calls the destructible first, then the robot
                // with 100.
                DamageDispatch::Run(DamageDispatch::kSuperSonicMode, other, kSender);
                break;
        }
    }
};

TEST_F(DamageDispatchTest, EveryContactKindAgainstEveryKindOfStruckObject) {
    for (const TargetCases& entry : kTable) {
        const Target& t = entry.target;
        // Guards against a row that leaves out a contact kind. It checks only the number, so a
        // kind listed twice in place of another would pass.
        ASSERT_EQ(entry.cases.size(), 8u) << t.name << ": one case per contact kind";
        for (const Case& c : entry.cases) {
            SCOPED_TRACE(std::string(Name(c.contact)) + " x " + t.name);
            DispatchLog::calls.clear();
            // For a particle hit, body and part are one object named "Part", which is why the
            // expected calls for that kind name "Part" even for receivers listed under the body.
            const bool single = c.contact == Contact::BulletParticle;
            GameObject* body = Create(single ? "Part" : "Body");
            GameObject* part = single ? body : Create("Part", body);
            body->SetTag(t.tag);
            // Comes after the body's tag on purpose. In a particle hit both calls reach the same
            // object, so the part's tag wins: an "Untagged" body with an "Enemy" part ends up as
            // "Enemy", and the soldier is hit for 100.
            if (t.partTag) part->SetTag(t.partTag);
            // Kinematic, so that gravity does not move the target during the frame that follows.
            if (!single) body->AddComponent<Rigidbody>()->SetIsKinematic(true);
            part->AddComponent<BoxCollider>();
            // On a single object both sets land together. That is how the row with its lookups on
            // the wrong side gets three calls and a health loss of 100 from a particle hit, and
            // nothing from the other contacts.
            for (Piece p : t.onBody)
                Add(body, p);
            for (Piece p : t.onPart)
                Add(part, p);
            // Searches from the body, which covers the body itself as well as the part, so health
            // is found wherever the row placed it.
            std::vector<CharacterHealth*> healths = body->GetComponentsInChildren<CharacterHealth>(true);

            Deliver(c.contact, body, part);

            // Compares whole lists, so an extra call, a missing one or two in the wrong order
            // fails just as a wrong amount does.
            EXPECT_EQ(DispatchLog::calls, c.calls);
            // Adds up what is missing from full health. A target with no health component gives 0,
            // which matches the default in the table.
            float loss = 0.0f;
            for (CharacterHealth* h : healths)
                loss += h->maxHealth - h->health;
            EXPECT_FLOAT_EQ(loss, c.healthLoss);
            // The target is removed and a frame is run before the next case, which creates objects
            // with the same names.
            Object::Destroy(body);
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace titan::test
