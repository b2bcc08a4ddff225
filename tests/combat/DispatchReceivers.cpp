#include "combat/DispatchReceivers.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"

namespace titan::test {

TITAN_DEFINE_COMPONENT(StandInDroid)
TITAN_DEFINE_COMPONENT(StandInSoldier)
TITAN_DEFINE_COMPONENT(StandInRobot)
TITAN_DEFINE_COMPONENT(StandInRobot2)
TITAN_DEFINE_COMPONENT(StandInBlast)
TITAN_DEFINE_COMPONENT(StandInBlast2)
TITAN_DEFINE_COMPONENT(StandInCivilian)

void DispatchLog::Add(const Component& who, std::string role, float amount, std::string hit) {
    // The entry stores the object's name as a string, not a pointer, so it can still be compared
    // after the struck object is destroyed.
    calls.push_back({std::move(role), who.gameObject()->name(), amount, std::move(hit)});
}

DamageDispatch::Receivers DispatchLog::StandIns() {
    DamageDispatch::Receivers r;
    r.droid = "StandInDroid";
    r.soldier = "StandInSoldier";
    r.robot = "StandInRobot";
    r.blast = "StandInBlast";
    r.blast2 = "StandInBlast2";
    r.civilian = "StandInCivilian";
    r.robot2 = "StandInRobot2";
    return r;
}

void StandInDroid::Bind(ClassBinder<StandInDroid>& b) {
    b.Op("ApplyDamage", &StandInDroid::ApplyDamage);
}
void StandInDroid::ApplyDamage() {
    DispatchLog::Add(*this, "droid", -1.0f);
}

void StandInSoldier::Bind(ClassBinder<StandInSoldier>& b) {
    b.Op("Damage", &StandInSoldier::Damage);
}
void StandInSoldier::Damage(float amount) {
    DispatchLog::Add(*this, "soldier", amount);
}

void StandInRobot::Bind(ClassBinder<StandInRobot>& b) {
    b.Op("ReduceEnemyHealth", &StandInRobot::ReduceEnemyHealth);
}
void StandInRobot::ReduceEnemyHealth(float amount) {
    DispatchLog::Add(*this, "robot", amount);
}

void StandInRobot2::Bind(ClassBinder<StandInRobot2>& b) {
    b.Op("ReduceEnemyHealth", &StandInRobot2::ReduceEnemyHealth);
}
void StandInRobot2::ReduceEnemyHealth(float amount) {
    DispatchLog::Add(*this, "robot2", amount);
}

void StandInBlast::Bind(ClassBinder<StandInBlast>& b) {
    b.Op("GetDamage", &StandInBlast::GetDamage);
}
void StandInBlast::GetDamage(DestructibleHit hit) {
    // A null struck object is logged as an empty name, the same value that receivers taking only
    // an amount leave by default.
    DispatchLog::Add(*this, "blast", hit.damageAmt, hit.hit ? hit.hit->name() : "");
}

void StandInBlast2::Bind(ClassBinder<StandInBlast2>& b) {
    b.Op("GetDamage", &StandInBlast2::GetDamage);
}
void StandInBlast2::GetDamage(DestructibleHit hit) {
    DispatchLog::Add(*this, "blast2", hit.damageAmt, hit.hit ? hit.hit->name() : "");
}

void StandInCivilian::Bind(ClassBinder<StandInCivilian>& b) {
    b.Op("GetDamage", &StandInCivilian::GetDamage);
}
void StandInCivilian::GetDamage(float amount) {
    DispatchLog::Add(*this, "civilian", amount);
}

}  // namespace titan::test
