#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "engine/nav/NavMeshPath.h"

namespace titan {

class NavMeshWorld;

// A character moved over its scene's navigation mesh by the Detour crowd. The NavigationSystem
// advances the crowd after Update and the sequences, before LateUpdate, and the agent then writes
// its object's position (agent position + baseOffset up) and turns it toward its velocity.
// Long trips are planned in full and handed to the crowd as waypoints, since the crowd's own
// corridor holds only 256 polygons.
class NavMeshAgent : public Component {
    TITAN_COMPONENT(NavMeshAgent, Component)

public:
    static void Bind(ClassBinder<NavMeshAgent>& b);

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int areaMask = -1;
    bool updatePosition = true;
    bool updateRotation = true;

    // False when the agent is off the mesh or the target cannot be reached at all; a target
    // on unconnected ground gives a partial path to the nearest reachable point.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    void ResetPath();
    // Moves the agent (and its object) to the nearest mesh point; false when none is near.
    bool Warp(const Vector3& position);

    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // routes are planned at once
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // Along the path, to the destination; once arrived it reads at most stoppingDistance.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    Vector3 nextPosition() const { return position_; }

    // Called by the NavMeshWorld.
    void JoinCrowd();
    void LeaveCrowd();
    void ForgetWorld() { world_ = nullptr; }
    void BeforeCrowdStep();
    void AfterCrowdStep(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kArriveSlack = 0.05f;  // the crowd eases in and never quite reaches its target

    void RequestWaypoint();
    void ApplyParameters();
    void Arrive();
    float RouteLengthAfter(size_t index) const;

    NavMeshWorld* world_ = nullptr;  // the scene's world outlives the scene's objects
    int crowdIndex_ = -1;
    Vector3 position_{0.0f};
    Vector3 velocity_{0.0f};
    Vector3 destination_{0.0f};
    std::vector<Vector3> route_;
    size_t routeIndex_ = 0;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    float remaining_ = 0.0f;
    bool hasPath_ = false;
    bool moving_ = false;  // a crowd target is set
    bool arrived_ = false;
    bool isStopped_ = false;
    bool warnedOffMesh_ = false;
};

}  // namespace titan
