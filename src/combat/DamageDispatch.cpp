/*
 * Turns one contact into a series of damage calls, driven by a Row that says which kinds of target
 * are checked and for how much. The Collision and Collider overloads of Run work out the struck
 * body and the collider's own object and hand both to the main Run, which tests tags on the body
 * and reaches receivers by name through Call. The names come from the class-wide receivers.
 */
#include "combat/DamageDispatch.h"

#include "engine/core/ClassWideReset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "kits/shooter/CharacterHealth.h"
#include "world/WorldTags.h"

namespace titan {

namespace {

using Amount = DamageDispatch::Amount;

// Amounts are positional, a to f matching the letters A to F of the Row checks; they share one
// type, so two swapped values would still compile.
DamageDispatch::Row MakeRow(bool droid, Amount a, Amount b, Amount c, Amount d, Amount e, Amount f,
                            bool robot2AfterRobot = false) {
    DamageDispatch::Row row;
    row.droid = droid;
    row.soldier = a;
    row.robot = b;
    row.destructible = c;
    row.civilian = d;
    row.characterHealth = e;
    row.robot2 = f;
    row.robot2AfterRobot = robot2AfterRobot;
    return row;
}

// The comma expression registers the reset during static initialisation; the reset restores the
// default receiver names, dropping names set meanwhile.
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { DamageDispatch::receivers = DamageDispatch::Receivers{}; }), true);

}  // namespace

DamageDispatch::Receivers DamageDispatch::receivers;

const DamageDispatch::Row DamageDispatch::kPlayerBulletMover =
    MakeRow(true, Amount::Of(100), Amount::Sender(), Amount::Of(50), Amount::Of(500), Amount::Of(100),
            Amount::Of(100));
// Differs from the trigger row in two checks: droids are hit here and robot2 is not, while the
// trigger row does the reverse.
const DamageDispatch::Row DamageDispatch::kMissileCollision =
    MakeRow(true, Amount::Of(500), Amount::Sender(), Amount::Of(100), Amount::Of(500), Amount::Of(100),
            Amount::Off());
const DamageDispatch::Row DamageDispatch::kMissileTrigger =
    MakeRow(false, Amount::Of(500), Amount::Sender(), Amount::Of(100), Amount::Of(500), Amount::Of(100),
            Amount::Of(100));
const DamageDispatch::Row DamageDispatch::kParticlecollision =
    MakeRow(false, Amount::Of(500), Amount::Of(100), Amount::Of(100), Amount::Of(500), Amount::Off(),
            Amount::Of(100));
const DamageDispatch::Row DamageDispatch::kDamageCounter =
    MakeRow(true, Amount::Of(500), Amount::Sender(), Amount::Of(100), Amount::Of(500), Amount::Off(),
            Amount::Of(100));
// Here robot2 takes the sender's damage and, through the final true, is checked before the
// destructibles.
const DamageDispatch::Row DamageDispatch::kSuperSonicMode =
    MakeRow(true, Amount::Of(500), Amount::Sender(), Amount::Of(100), Amount::Off(), Amount::Off(),
            Amount::Sender(), true);

// Also false for a null object or one already marked for destruction, so a target destroyed by an
// earlier check in the same run gets no further calls.
bool DamageDispatch::Call(GameObject* object, std::string_view className, std::string_view operation,
                          const Value& argument) {
    if (!object || object->pendingDestroy()) return false;
    Component* receiver = object->GetComponent(className);
    if (!receiver) return false;
    const OperationInfo* op = receiver->GetType().FindOperation(operation);
    if (!op) return false;
    op->call(receiver, argument);
    return true;
}

Value DamageDispatch::BlastArgument(float amount, GameObject* struck) {
    return Value::Record(DestructibleHit{amount, Ref<GameObject>(struck)});
}

void DamageDispatch::Run(const Row& row, GameObject* body, GameObject* colliderObject, float senderDamage) {
    // Copies: a receiver may destroy the object or retarget the dispatch while it runs.
    Ref<GameObject> bodyRef(body);
    Ref<GameObject> colliderRef(colliderObject);
    const Receivers names = receivers;
    auto tagged = [&](std::string_view tag) { return bodyRef && bodyRef->CompareTag(tag); };

    // Kept as a lambda because the row picks one of two places for this check; one run reaches it
    // once.
    auto robot2 = [&] {
        if (row.robot2.active() && tagged(WorldTags::kEnemyCar))
            Call(bodyRef.get(), names.robot2, names.robot2Op, Value(row.robot2.For(senderDamage)));
    };

    if (row.droid && tagged(WorldTags::kDroidEnemy)) Call(bodyRef.get(), names.droid, names.droidOp, Value());
    // Soldiers and robots share a tag, so the component found on the body decides which call
    // lands: under kMissileTrigger with damage 10, a soldier gets 500 and a robot 10.
    if (row.soldier.active() && tagged(WorldTags::kEnemy))
        Call(bodyRef.get(), names.soldier, names.soldierOp, Value(row.soldier.For(senderDamage)));
    if (row.robot.active() && tagged(WorldTags::kEnemy))
        Call(bodyRef.get(), names.robot, names.robotOp, Value(row.robot.For(senderDamage)));
    if (row.robot2AfterRobot) robot2();
    if (row.destructible.active()) {
        float amount = row.destructible.For(senderDamage);
        // No tag is needed here: both blast classes are tried on the collider's object, and Call
        // skips one it lacks.
        Call(colliderRef.get(), names.blast, names.blastOp, BlastArgument(amount, colliderRef.get()));
        Call(colliderRef.get(), names.blast2, names.blastOp, BlastArgument(amount, colliderRef.get()));
    }
    if (row.civilian.active())
        Call(colliderRef.get(), names.civilian, names.civilianOp, Value(row.civilian.For(senderDamage)));
    // This check does not go through Call, so the pending-destroy test is repeated.
    if (row.characterHealth.active() && colliderRef && !colliderRef->pendingDestroy()) {
        if (auto* health = colliderRef->GetComponent<CharacterHealth>())
            health->TakeDamage(row.characterHealth.For(senderDamage));
    }
    if (!row.robot2AfterRobot) robot2();
}

// For a child collider under a parent rigid body this gives the parent, whose tag and enemy
// components are then used, while the child stays the collider object.
GameObject* DamageDispatch::StruckBody(const Collision& collision) {
    if (collision.rigidbody) return collision.rigidbody->gameObject();
    return collision.gameObject;
}

GameObject* DamageDispatch::StruckBody(Collider& other) {
    if (Rigidbody* body = other.attachedRigidbody()) return body->gameObject();
    return other.gameObject();
}

void DamageDispatch::Run(const Row& row, const Collision& collision, float senderDamage) {
    Run(row, StruckBody(collision), collision.gameObject, senderDamage);
}

void DamageDispatch::Run(const Row& row, Collider& other, float senderDamage) {
    Run(row, StruckBody(other), other.gameObject(), senderDamage);
}

}  // namespace titan
