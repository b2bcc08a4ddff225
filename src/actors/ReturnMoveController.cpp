/*
 * Brings an idle droid home or round its route. OnEnable picks one of three ways, and Update
 * follows that choice until the next enabling. The agent way leaves the moving to the navigation
 * agent and keeps the motor still; the other two steer through the motor's directions. Arriving
 * home puts the brain to sleep and disables this behaviour, while a route has no end.
 */
#include "actors/ReturnMoveController.h"

#include "actors/AI.h"
#include "actors/MovementMotor.h"
#include "actors/PatrolRoute.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ReturnMoveController)

void ReturnMoveController::Bind(ClassBinder<ReturnMoveController>& b) {
    b.Field("patrolRoute", &ReturnMoveController::patrolRoute)
        .Field("nextPatrolPoint", &ReturnMoveController::nextPatrolPoint)
        .Field("patrolDirection", &ReturnMoveController::patrolDirection)
        .ReadOnly("way", [](const ReturnMoveController* c) { return static_cast<int>(c->way); });
}

namespace {
// Unit length beyond slowWithin, the raw offset inside it: with 1 m, an offset of 4 m gives 1 and
// one of 0.3 m gives 0.3, which slows the approach.
Vector3 SlowingDirection(const Vector3& offset, float slowWithin) {
    const float length = glm::length(offset);
    return length > slowWithin ? offset / length : offset;
}
}  // namespace

void ReturnMoveController::OnEnable() {
    AI* brain = Brain();
    NavMeshAgent* agent = brain ? brain->agent.get() : nullptr;
    // An agent takes precedence even when a patrol route is set.
    if (agent) {
        way = Way::Agent;
        // The agent sleeps while the motor drives; bring it to where the body is now.
        agent->SetEnabled(true);
        agent->Warp(agent->transform()->position());
        agent->SetDestination(brain->spawnPos);
    } else {
        way = patrolRoute ? Way::Route : Way::Straight;
    }
}

void ReturnMoveController::OnDisable() {
    AI* brain = ai.get();
    // Only the agent way switched the agent on, so only that way has to clear its path and switch
    // it off.
    if (way != Way::Agent || !brain) return;
    if (NavMeshAgent* agent = brain->agent.get()) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
}

void ReturnMoveController::Update() {
    AI* brain = Brain();
    if (!brain) return;
    if (!brain->IsActive()) brain->Activate(true);
    if (!brain->IsReady()) return;
    switch (way) {
        // The agent may have gone since OnEnable chose this way; the droid then heads straight
        // home.
        case Way::Agent:
            if (NavMeshAgent* agent = brain->agent.get())
                ByAgent(*brain, *agent);
            else
                Straight(*brain);
            break;
        case Way::Straight:
            Straight(*brain);
            break;
        case Way::Route:
            if (PatrolRoute* route = patrolRoute.get()) AlongRoute(*route);
            break;
    }
}

void ReturnMoveController::GoToSleep(AI& brain) {
    // Both steps are needed: if this behaviour stayed enabled, its next Update would activate the
    // brain again. Disabling it also lets OnDisable release the agent.
    brain.Activate(false);
    SetEnabled(false);
}

void ReturnMoveController::ByAgent(AI& brain, NavMeshAgent& agent) {
    // A direction left over from an earlier behaviour would make the motor push against the agent.
    if (MovementMotor* m = motor()) m->movementDirection = m->facingDirection = Vector3(0.0f);
    // Home, or no way home to be had (no path: remaining distance 0).
    if (!agent.hasPath() || agent.remainingDistance() <= agent.stoppingDistance) GoToSleep(brain);
}

void ReturnMoveController::Straight(AI& brain) {
    const Vector3 direction = SlowingDirection(brain.spawnPos - brain.transform()->position(), kSlowWithin);
    MovementMotor* m = motor();
    // Close to home the direction is the raw offset, so its squared length can be tested as a
    // distance: 0.01 means within 0.1 m.
    if (glm::dot(direction, direction) < kHomeSq) {
        if (m) m->movementTarget = m->movementDirection = Vector3(0.0f);
        GoToSleep(brain);
        return;
    }
    if (m) m->movementDirection = direction;
}

void ReturnMoveController::AlongRoute(PatrolRoute& route) {
    const int count = static_cast<int>(route.patrolPoints.size());
    Transform* self = character();
    if (count == 0 || !self) return;
    // The index is a bound field and may lie outside the route. The empty route is ruled out
    // above, since clamping needs a valid range.
    nextPatrolPoint = std::clamp(nextPatrolPoint, 0, count - 1);
    const Transform* point = route.patrolPoints[nextPatrolPoint].get();
    if (!point) return;
    Vector3 offset = point->position() - self->position();
    // Within half a metre the point counts as reached; this frame only picks the next one, and
    // steering resumes on the next Update.
    if (glm::dot(offset, offset) < kPointSq) {
        nextPatrolPoint += patrolDirection;
        if (nextPatrolPoint < 0) {
            nextPatrolPoint = 1;
            patrolDirection = 1;
        } else if (nextPatrolPoint >= count) {
            // With four points, stepping past 3 gives 4: a ping-pong route turns to 2 and walks
            // backwards, another starts over at 0. Stepping below 0 turns to 1 and walks forwards.
            if (route.pingPong) {
                nextPatrolPoint = count - 2;
                patrolDirection = -1;
            } else {
                nextPatrolPoint = 0;
            }
        }
        // A route of one point has no second point to turn back to.
        nextPatrolPoint = std::clamp(nextPatrolPoint, 0, count - 1);
        return;
    }
    if (MovementMotor* m = motor())
        m->movementDirection = m->facingDirection = SlowingDirection(offset, kSlowWithin);
}

}  // namespace titan
