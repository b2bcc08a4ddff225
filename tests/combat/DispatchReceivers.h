#pragma once

#include <string>
#include <vector>

#include "combat/DamageDispatch.h"
#include "engine/core/Component.h"

namespace titan::test {

// Small stand-ins for the game's damage receivers, bound with the receivers' operation names, so
// the dispatch can be checked without the real enemies.
struct DispatchCall {
    std::string receiver;  // the stand-in's role: droid, soldier, robot, blast, blast2, civilian, robot2
    std::string object;    // the object it sits on
    float amount = -1.0f;  // -1: no amount
    std::string hit;       // GetDamage's struck object
    bool operator==(const DispatchCall&) const = default;
};

class DispatchLog {
public:
    static inline std::vector<DispatchCall> calls;
    static void Add(const Component& who, std::string role, float amount, std::string hit = {});
    // Points the dispatch at the stand-ins below.
    static DamageDispatch::Receivers StandIns();
};

class StandInDroid : public Component {
    TITAN_COMPONENT(StandInDroid, Component)
public:
    static void Bind(ClassBinder<StandInDroid>& b);
    void ApplyDamage();
};

class StandInSoldier : public Component {
    TITAN_COMPONENT(StandInSoldier, Component)
public:
    static void Bind(ClassBinder<StandInSoldier>& b);
    void Damage(float amount);
};

class StandInRobot : public Component {
    TITAN_COMPONENT(StandInRobot, Component)
public:
    static void Bind(ClassBinder<StandInRobot>& b);
    void ReduceEnemyHealth(float amount);
};

class StandInRobot2 : public Component {
    TITAN_COMPONENT(StandInRobot2, Component)
public:
    static void Bind(ClassBinder<StandInRobot2>& b);
    void ReduceEnemyHealth(float amount);
};

class StandInBlast : public Component {
    TITAN_COMPONENT(StandInBlast, Component)
public:
    static void Bind(ClassBinder<StandInBlast>& b);
    void GetDamage(DestructibleHit hit);
};

class StandInBlast2 : public Component {
    TITAN_COMPONENT(StandInBlast2, Component)
public:
    static void Bind(ClassBinder<StandInBlast2>& b);
    void GetDamage(DestructibleHit hit);
};

class StandInCivilian : public Component {
    TITAN_COMPONENT(StandInCivilian, Component)
public:
    static void Bind(ClassBinder<StandInCivilian>& b);
    void GetDamage(float amount);
};

}  // namespace titan::test
