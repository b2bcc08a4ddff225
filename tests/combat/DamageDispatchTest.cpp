#include "combat/DamageDispatch.h"

#include <functional>
#include <optional>
#include <set>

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

constexpr float kSender = -100.0f;  // marks "the sender's own damage" in the table below
constexpr float kSenderDamage = 7.0f;

// How a row's contact reaches the struck object.
enum class Contact {
    BulletCollision,
    BulletParticle,
    MissileCollision,
    MissileTrigger,
    EffectCollision,
    EffectTrigger,
    DamageCounterTrigger,
    SuperSonicTrigger
};

struct RowCase {
    const char* name;
    Contact contact;
    bool droid;
    std::optional<float> a, b, c, d, e, f;
    bool robot2Early = false;
};

// The contact kinds and their amounts, as the game's rules list them.
const std::optional<float> no;
const RowCase kRows[] = {
    {"bullet collision", Contact::BulletCollision, true, 100, kSender, 50, 500, 100, 100},
    {"bullet particle", Contact::BulletParticle, true, 100, kSender, 50, 500, 100, 100},
    {"missile collision", Contact::MissileCollision, true, 500, kSender, 100, 500, 100, no},
    {"missile trigger", Contact::MissileTrigger, false, 500, kSender, 100, 500, 100, 100},
    {"effect collision", Contact::EffectCollision, false, 500, 100, 100, 500, no, 100},
    {"effect trigger", Contact::EffectTrigger, false, 500, 100, 100, 500, no, 100},
    {"damage counter", Contact::DamageCounterTrigger, true, 500, kSender, 100, 500, no, 100},
    {"super sonic", Contact::SuperSonicTrigger, true, 500, kSender, 100, no, no, kSender, true},
};

enum Piece { kDroid, kSoldier, kRobot, kRobot2, kBlast, kBlast2, kCivilian, kHealth };

// What was struck: a body (tag, rigid body) with a collider child, each carrying some receivers.
struct Target {
    const char* name;
    const char* tag;
    std::set<Piece> onBody;
    std::set<Piece> onPart;
};
const Target kTargets[] = {
    {"droid", "DroidEnemy", {kDroid}, {}},
    {"soldier with robot controller", "Enemy", {kSoldier, kRobot}, {}},
    {"Enemy without controllers", "Enemy", {}, {}},
    {"controllers without a tag", "Untagged", {kDroid, kSoldier, kRobot, kRobot2}, {}},
    {"destructibles", "Untagged", {}, {kBlast, kBlast2}},
    {"civilian", "Untagged", {}, {kCivilian}},
    {"character health", "Untagged", {}, {kHealth}},
    {"second robot kind", "EnemyCar", {kRobot2, kRobot}, {}},
    {"lookups on the wrong side", "Enemy", {kBlast, kCivilian, kHealth}, {kSoldier}},
    {"second robot and destructible", "EnemyCar", {kRobot2}, {kBlast}},
    {"tag on the collider only", "Untagged", {}, {kSoldier}},
};

class DamageDispatchTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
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

    // The calls the rules ask for: checks in order, each looking on its own side.
    static std::vector<DispatchCall> Expected(const RowCase& row, const Target& t, bool single) {
        std::string tag = t.tag;
        auto onBody = [&](Piece p) { return t.onBody.count(p) || (single && t.onPart.count(p)); };
        auto onPart = [&](Piece p) { return t.onPart.count(p) || (single && t.onBody.count(p)); };
        std::string body = single ? "Part" : "Body";
        auto amount = [](float v) { return v == kSender ? kSenderDamage : v; };
        std::vector<DispatchCall> out;
        auto robot2 = [&] {
            if (row.f && tag == "EnemyCar" && onBody(kRobot2))
                out.push_back({"robot2", body, amount(*row.f), ""});
        };
        if (row.droid && tag == "DroidEnemy" && onBody(kDroid)) out.push_back({"droid", body, -1.0f, ""});
        if (row.a && tag == "Enemy" && onBody(kSoldier)) out.push_back({"soldier", body, amount(*row.a), ""});
        if (row.b && tag == "Enemy" && onBody(kRobot)) out.push_back({"robot", body, amount(*row.b), ""});
        if (row.robot2Early) robot2();
        if (row.c && onPart(kBlast)) out.push_back({"blast", "Part", amount(*row.c), "Part"});
        if (row.c && onPart(kBlast2)) out.push_back({"blast2", "Part", amount(*row.c), "Part"});
        if (row.d && onPart(kCivilian)) out.push_back({"civilian", "Part", amount(*row.d), ""});
        if (!row.robot2Early) robot2();
        return out;
    }
    static float ExpectedHealthLoss(const RowCase& row, const Target& t, bool single) {
        bool there = t.onPart.count(kHealth) || (single && t.onBody.count(kHealth));
        return there && row.e ? *row.e : 0.0f;
    }

    void Deliver(const RowCase& row, GameObject* body, GameObject* part) {
        Collision collision;
        collision.collider = part->GetComponent<Collider>();
        collision.rigidbody = body->GetComponent<Rigidbody>();
        collision.gameObject = part;
        collision.transform = body->transform();
        Collider& other = *part->GetComponent<Collider>();
        GameObject* sender = Create("Sender");
        switch (row.contact) {
            case Contact::BulletCollision:
                sender->AddComponent<PlayerBulletMover>()->damage = kSenderDamage;
                sender->GetComponent<PlayerBulletMover>()->OnCollisionEnter(collision);
                break;
            case Contact::BulletParticle:
                sender->AddComponent<PlayerBulletMover>()->damage = kSenderDamage;
                sender->GetComponent<PlayerBulletMover>()->OnParticleCollision(*part);
                break;
            case Contact::MissileCollision:
                sender->AddComponent<MissileMover>()->damage = kSenderDamage;
                sender->GetComponent<MissileMover>()->OnCollisionEnter(collision);
                break;
            case Contact::MissileTrigger:
                sender->AddComponent<MissileMover>()->damage = kSenderDamage;
                sender->GetComponent<MissileMover>()->OnTriggerEnter(other);
                break;
            case Contact::EffectCollision:
                sender->AddComponent<Particlecollision>()->OnCollisionEnter(collision);
                break;
            case Contact::EffectTrigger:
                sender->AddComponent<Particlecollision>()->OnTriggerEnter(other);
                break;
            case Contact::DamageCounterTrigger:
                DamageDispatch::Run(DamageDispatch::kDamageCounter, other, kSenderDamage);
                break;
            case Contact::SuperSonicTrigger:
                DamageDispatch::Run(DamageDispatch::kSuperSonicMode, other, kSenderDamage);
                break;
        }
    }
};

TEST_F(DamageDispatchTest, EveryContactKindAgainstEveryKindOfStruckObject) {
    for (const RowCase& row : kRows) {
        // A particle hit names one object only: body and collider are the same there.
        bool single = row.contact == Contact::BulletParticle;
        for (const Target& t : kTargets) {
            SCOPED_TRACE(std::string(row.name) + " x " + t.name);
            DispatchLog::calls.clear();
            GameObject* body = Create(single ? "Part" : "Body");
            GameObject* part = single ? body : Create("Part", body);
            body->SetTag(t.tag);
            if (!single) body->AddComponent<Rigidbody>()->SetIsKinematic(true);
            part->AddComponent<BoxCollider>();
            for (Piece p : t.onBody)
                Add(body, p);
            for (Piece p : t.onPart)
                Add(part, p);
            std::vector<CharacterHealth*> healths = body->GetComponentsInChildren<CharacterHealth>(true);

            Deliver(row, body, part);

            EXPECT_EQ(DispatchLog::calls, Expected(row, t, single));
            float loss = 0.0f;
            for (CharacterHealth* h : healths)
                loss += h->maxHealth - h->health;
            EXPECT_FLOAT_EQ(loss, ExpectedHealthLoss(row, t, single));
            Object::Destroy(body);
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace titan::test
