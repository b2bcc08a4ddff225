#pragma once

#include "actors/AIBehaviour.h"

namespace titan {

class NavMeshAgent;
class PatrolRoute;

// A moving droid's idle: it walks home to where its brain was built (by its navigation agent when
// it has one, else straight) and goes back to sleep there, or patrols a route for ever.
class ReturnMoveController : public AIBehaviour {
    TITAN_COMPONENT(ReturnMoveController, AIBehaviour)

public:
    static void Bind(ClassBinder<ReturnMoveController>& b);

    enum class Way { Agent, Straight, Route };

    static constexpr float kHomeSq = 0.01f;     // squared metres: home
    static constexpr float kPointSq = 0.25f;    // squared metres: at a route point
    static constexpr float kSlowWithin = 1.0f;  // metres over which the walk slows to a stop

    Ref<PatrolRoute> patrolRoute;
    int nextPatrolPoint = 0;
    int patrolDirection = 1;
    Way way = Way::Straight;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ByAgent(AI& brain, NavMeshAgent& agent);
    void Straight(AI& brain);
    void AlongRoute(PatrolRoute& route);
    void GoToSleep(AI& brain);
};

}  // namespace titan
