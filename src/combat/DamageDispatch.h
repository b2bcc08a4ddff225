#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace titan {

class Collider;
class GameObject;
struct Collision;

// The argument of `Blast.GetDamage(damageAmt, hit)` and `Blast2.GetDamage`, which take two values:
// it travels as a record, so a receiver binds `void GetDamage(DestructibleHit)`.
struct DestructibleHit {
    float damageAmt = 0.0f;
    Ref<GameObject> hit;
};

// The one rule by which a damaging contact of the player's side finds what it struck and calls
// its damage operations. Receivers are reached by class and operation name, so a kind of enemy that
// is not in the build yet is simply skipped.
class DamageDispatch {
public:
    // One amount of a row: not checked, a fixed number, or the sender's own `damage`.
    struct Amount {
        enum class Kind { None, Fixed, Sender };
        Kind kind = Kind::None;
        float value = 0.0f;

        static constexpr Amount Off() { return {}; }
        static constexpr Amount Of(float v) { return {Kind::Fixed, v}; }
        static constexpr Amount Sender() { return {Kind::Sender, 0.0f}; }
        bool active() const { return kind != Kind::None; }
        float For(float senderDamage) const { return kind == Kind::Sender ? senderDamage : value; }
    };

    struct Row {
        bool droid = false;             // check 1
        Amount soldier;                 // check 2 (A)
        Amount robot;                   // check 3 (B)
        Amount destructible;            // checks 4 and 5 (C)
        Amount civilian;                // check 6 (D)
        Amount characterHealth;         // check 7 (E)
        Amount robot2;                  // check 8 (F)
        bool robot2AfterRobot = false;  // the super-sonic order: check 8 between 3 and 4
    };

    static const Row kPlayerBulletMover;  // physical or particle collision
    static const Row kMissileCollision;
    static const Row kMissileTrigger;
    static const Row kParticlecollision;  // physical collision or trigger contact
    static const Row kDamageCounter;      // trigger contact
    static const Row kSuperSonicMode;     // trigger contact

    // Receiver classes and operations, by name. Class-wide so that tests can point the dispatch at
    // small receivers of their own; reset with the other class-wide values.
    struct Receivers {
        std::string droid = "DroidHealth";
        std::string droidOp = "ApplyDamage";
        std::string soldier = "Enemy_Controller";
        std::string soldierOp = "Damage";
        std::string robot = "EnemyFireGrounded";
        std::string robotOp = "ReduceEnemyHealth";
        std::string blast = "Blast";
        std::string blast2 = "Blast2";
        std::string blastOp = "GetDamage";
        std::string civilian = "CivillianAI";
        std::string civilianOp = "GetDamage";
        std::string robot2 = "EnemyFireGroundedRobot2";
        std::string robot2Op = "ReduceEnemyHealth";
    };
    static Receivers receivers;

    // Runs the row's checks in order; every match fires. Tags and the soldier, robot and droid
    // lookups use `body`, the destructible, civilian and character-health lookups `colliderObject`.
    // Either may be null (its checks are skipped).
    static void Run(const Row& row, GameObject* body, GameObject* colliderObject, float senderDamage = 0.0f);
    // The same for a physical collision or a trigger contact, picking both objects from it.
    static void Run(const Row& row, const Collision& collision, float senderDamage = 0.0f);
    static void Run(const Row& row, Collider& other, float senderDamage = 0.0f);

    // The object carrying the struck rigid body, else the collider's own object.
    static GameObject* StruckBody(const Collision& collision);
    static GameObject* StruckBody(Collider& other);

    // Calls `operation` on the first component of class `className` on the object; false when the
    // class, the component or the operation is missing.
    static bool Call(GameObject* object, std::string_view className, std::string_view operation,
                     const Value& argument);

    static Value BlastArgument(float amount, GameObject* struck);
};

}  // namespace titan
