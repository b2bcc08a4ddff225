/*
 * Moves a game object along the navigation mesh as a Detour crowd agent. SetDestination plans a
 * whole route of waypoints, but the crowd is given just one at a time as its move target.
 * BeforeCrowdStep pushes the current settings and decides on arrival or the next waypoint; after
 * the crowd has moved, AfterCrowdStep reads back position and velocity, measures the distance left
 * and drives the transform. A crowdIndex_ of -1 means the agent is not in the crowd, and the step
 * methods then do nothing.
 */
#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavigationSystem.h"

namespace titan {

TITAN_DEFINE_COMPONENT(NavMeshAgent)

void NavMeshAgent::Bind(ClassBinder<NavMeshAgent>& b) {
    b.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
        .Property("destination", &NavMeshAgent::destination,
                  [](NavMeshAgent* a, const Vector3& v) { a->SetDestination(v); })
        .ReadOnly("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .ReadOnly("hasPath", &NavMeshAgent::hasPath)
        .ReadOnly("pathPending", &NavMeshAgent::pathPending)
        .ReadOnly("pathStatus", &NavMeshAgent::pathStatus)
        .ReadOnly("remainingDistance", &NavMeshAgent::remainingDistance)
        .ReadOnly("velocity", &NavMeshAgent::velocity)
        .ReadOnly("nextPosition", &NavMeshAgent::nextPosition)
        .Op("SetDestination", &NavMeshAgent::SetDestination)
        .Op("ResetPath", &NavMeshAgent::ResetPath)
        .Op("Warp", &NavMeshAgent::Warp);
}

void NavMeshAgent::OnEnable() {
    NavigationSystem::EnsureInstalled();
    world_ = &gameObject()->scene()->Extension<NavMeshWorld>();
    world_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Unregister(*this);
    // With world_ cleared first, ResetPath below touches only the agent's own fields and no longer
    // the crowd.
    world_ = nullptr;
    ResetPath();
}

// Does nothing without a world or crowd, or when already joined, so it can be called again until
// it works. The agent enters at the mesh point nearest its feet: with baseOffset 1 and the
// transform at y = 3, the search starts at y = 2.
void NavMeshAgent::JoinCrowd() {
    if (!world_ || !world_->crowd() || crowdIndex_ >= 0) return;
    const Vector3 at = transform()->position() - Vec3::up * baseOffset;
    Vector3 nearest;
    if (!world_->FindNearest(at, areaMask, &nearest)) {
        // Warns once per spell off the mesh; a successful join arms the warning again.
        if (!warnedOffMesh_)
            Log::Warning("NavMeshAgent on '" + gameObject()->name() +
                         "' is not close to the navigation mesh");
        warnedOffMesh_ = true;
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = speed;
    // Both ranges scale with the agent: radius 0.5 gives 6 for neighbours and obstacles and 15 for
    // path shortcuts. ApplyParameters repeats these factors, so change them in both places.
    params.collisionQueryRange = radius * 12.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    crowdIndex_ = world_->crowd()->addAgent(&nearest.x, &params);
    if (crowdIndex_ < 0) {
        Log::Error("NavMeshAgent on '" + gameObject()->name() + "': the crowd is full (" +
                   std::to_string(NavMeshWorld::kMaxAgents) + " agents)");
        return;
    }
    warnedOffMesh_ = false;
    position_ = nearest;
    velocity_ = Vec3::zero;
}

// Gives up the crowd slot but leaves the route alone; Warp clears that separately with ResetPath.
void NavMeshAgent::LeaveCrowd() {
    if (crowdIndex_ >= 0 && world_ && world_->crowd()) world_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    moving_ = false;
    velocity_ = Vec3::zero;
}

// Plans into locals first, so when no route is found the old route and destination stay in force
// and only pathStatus_ changes. A successful plan must hold at least one point, since
// route_.front() is read right away.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isOnNavMesh()) return false;
    NavMeshPathStatus status;
    std::vector<Vector3> route;
    if (!world_->PlanRoute(position_, target, areaMask, route, status)) {
        pathStatus_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    destination_ = target;
    route_ = std::move(route);
    routeIndex_ = 0;
    pathStatus_ = status;
    hasPath_ = true;
    arrived_ = false;
    // A first estimate, so remainingDistance is usable before the next crowd step: 3 to the first
    // waypoint plus legs of 4 and 5 gives 12.
    remaining_ = glm::length(route_.front() - position_) + RouteLengthAfter(0);
    RequestWaypoint();
    return true;
}

// Drops the route and the crowd's target but keeps crowd membership, destination_ and pathStatus_.
void NavMeshAgent::ResetPath() {
    if (crowdIndex_ >= 0 && world_ && world_->crowd()) world_->crowd()->resetMoveTarget(crowdIndex_);
    route_.clear();
    routeIndex_ = 0;
    hasPath_ = false;
    moving_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!world_) return false;
    // JoinCrowd returns early while an index is held, so the agent must leave first to be placed
    // anew. If no mesh is near the target, it stays out of the crowd and the transform is not
    // moved.
    LeaveCrowd();
    ResetPath();
    Vector3 nearest;
    if (!world_->FindNearest(position, areaMask, &nearest)) return false;
    // Must come before JoinCrowd, which takes its starting point from the transform.
    transform()->SetPosition(nearest + Vec3::up * baseOffset);
    JoinCrowd();
    return isOnNavMesh();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    // An agent that stopped a little short still reports no more than stoppingDistance: with 0.05
    // left and a stoppingDistance of 0 the result is 0, so a caller's "remaining <= stopping" test
    // holds after arrival.
    return arrived_ ? std::min(remaining_, stoppingDistance) : remaining_;
}

// Snaps the current waypoint to the mesh and makes it the crowd's target. moving_ turns true only
// if a polygon was found and the crowd took the request.
void NavMeshAgent::RequestWaypoint() {
    moving_ = false;
    if (crowdIndex_ < 0 || routeIndex_ >= route_.size()) return;
    Vector3 nearest;
    const unsigned ref = world_->FindNearest(route_[routeIndex_], areaMask, &nearest);
    if (ref && world_->crowd()->requestMoveTarget(crowdIndex_, ref, &nearest.x)) moving_ = true;
}

// Sums the legs beyond the given waypoint, not the way to it; for the last waypoint that is 0.
float NavMeshAgent::RouteLengthAfter(size_t index) const {
    float length = 0.0f;
    for (size_t i = index + 1; i < route_.size(); ++i)
        length += glm::length(route_[i] - route_[i - 1]);
    return length;
}

void NavMeshAgent::ApplyParameters() {
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    // Starts from the agent's present parameters, so the separation weight and update flags set in
    // JoinCrowd survive.
    dtCrowdAgentParams params = ag->params;
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = isStopped_ ? 0.0f : speed;  // brakes and keeps the path for a resume
    params.collisionQueryRange = radius * 12.0f;
    params.pathOptimizationRange = radius * 30.0f;
    world_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

// Leaves hasPath_ and the route in place; arrived_ is what keeps BeforeCrowdStep from steering any
// further.
void NavMeshAgent::Arrive() {
    arrived_ = true;
    moving_ = false;
    world_->crowd()->resetMoveTarget(crowdIndex_);
}

void NavMeshAgent::BeforeCrowdStep() {
    if (crowdIndex_ < 0) return;
    ApplyParameters();
    if (!hasPath_ || arrived_) return;
    const bool last = routeIndex_ + 1 >= route_.size();
    if (last) {
        // Uses the distance measured after the previous step. The slack lets an agent with a
        // stoppingDistance of 0 arrive without hitting the point exactly.
        if (remaining_ <= std::max(stoppingDistance, kArriveSlack)) Arrive();
        return;
    }
    // Hand over to the next waypoint a little early so the crowd does not ease in at each one.
    const Vector3 d = route_[routeIndex_] - position_;
    // Height is ignored here. Radius 0.5 switches within 1 metre, radius 0.8 within 1.6. At most
    // one waypoint is passed per step.
    if (std::hypot(d.x, d.z) <= std::max(radius * 2.0f, 1.0f)) {
        ++routeIndex_;
        RequestWaypoint();
    }
}

void NavMeshAgent::AfterCrowdStep(float deltaTime) {
    if (crowdIndex_ < 0) return;
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    if (!ag->active) return;
    position_ = Vector3(ag->npos[0], ag->npos[1], ag->npos[2]);
    velocity_ = Vector3(ag->vel[0], ag->vel[1], ag->vel[2]);

    if (hasPath_ && routeIndex_ < route_.size()) {
        // Along the crowd's corners, then straight on to the waypoint and over the rest of the route.
        float length = 0.0f;
        // Moves along as legs are added, so the straight leg further down starts at the last
        // corner, or at the agent itself if there are no corners.
        Vector3 from = position_;
        bool reachesWaypoint = false;
        if (moving_) {
            for (int i = 0; i < ag->ncorners; ++i) {
                const Vector3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1],
                                ag->cornerVerts[i * 3 + 2]);
                length += glm::length(c - from);
                from = c;
                // The crowd looks only a few corners ahead. The end flag marks the target itself;
                // without it the list stops short and the rest is added as a straight line.
                if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachesWaypoint = true;
            }
        }
        if (!reachesWaypoint) length += glm::length(route_[routeIndex_] - from);
        // Corners 3 and 4 metres apart, 5 more straight to the waypoint and 10 of route after it
        // make 22.
        remaining_ = length + RouteLengthAfter(routeIndex_);
    }

    Transform* t = transform();
    if (updatePosition) t->SetPosition(position_ + Vec3::up * baseOffset);
    // At a near standstill the velocity has no dependable direction, so the agent keeps its
    // facing.
    if (updateRotation && std::hypot(velocity_.x, velocity_.z) > 0.1f) {
        const Vector3 f = t->forward();
        // With x first, yaw is 0 along +z and 90 along +x, matching a turn about the up axis.
        const float current = std::atan2(f.x, f.z) * Mathf::kRad2Deg;
        const float wanted = std::atan2(velocity_.x, velocity_.z) * Mathf::kRad2Deg;
        // Limits the turn per step: an angularSpeed of 120 over 0.05 seconds allows 6 degrees.
        const float yaw = Mathf::MoveTowardsAngle(current, wanted, angularSpeed * deltaTime);
        // Builds the rotation from yaw alone, so any pitch or roll on the transform is dropped.
        t->SetRotation(glm::angleAxis(yaw * Mathf::kDeg2Rad, Vec3::up));
    }
}

}  // namespace titan
