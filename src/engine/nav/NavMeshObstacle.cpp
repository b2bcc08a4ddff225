/*
 * Keeps an object that moves by itself present in the Detour crowd without letting the crowd steer
 * it. Enabling registers it with the scene's NavMeshWorld, which calls HoldInCrowd once before its
 * crowd steps and Pin after each step. HoldInCrowd measures the object's speed and finds its place
 * on the mesh; Pin writes both into the crowd's agent.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavigationSystem.h"

namespace titan {

TITAN_DEFINE_COMPONENT(NavMeshObstacle)

void NavMeshObstacle::Bind(ClassBinder<NavMeshObstacle>& b) {
    b.Field("radius", &NavMeshObstacle::radius).Field("height", &NavMeshObstacle::height);
}

void NavMeshObstacle::OnEnable() {
    NavigationSystem::EnsureInstalled();
    world_ = &gameObject()->scene()->Extension<NavMeshWorld>();
    world_->RegisterObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (world_) world_->UnregisterObstacle(*this);
    world_ = nullptr;
}

// Does nothing when already in or off the mesh. addAgent returns -1 when the crowd is full, so
// HoldInCrowd tries again on the next update.
void NavMeshObstacle::JoinCrowd() {
    if (!world_ || !world_->crowd() || crowdIndex_ >= 0) return;
    Vector3 nearest;
    if (!world_->FindNearest(transform()->position(), areaMask, &nearest)) return;
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = 0.0f;  // it never steers; its place is set from outside
    params.maxSpeed = 0.0f;
    params.collisionQueryRange = radius * 4.0f;
    params.pathOptimizationRange = radius;
    params.separationWeight = 0.0f;
    params.updateFlags = 0;
    crowdIndex_ = world_->crowd()->addAgent(&nearest.x, &params);
    last_ = transform()->position();
}

void NavMeshObstacle::LeaveCrowd() {
    if (crowdIndex_ >= 0 && world_ && world_->crowd()) world_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

void NavMeshObstacle::HoldInCrowd(float deltaTime) {
    if (!world_ || !world_->crowd()) return;
    const Vector3 now = transform()->position();
    // After a jump of 5 units the obstacle leaves and joins afresh. JoinCrowd resets last_, so the
    // jump is not taken for speed.
    if (crowdIndex_ >= 0 && glm::length(now - last_) > kRejoinDistance) LeaveCrowd();
    if (crowdIndex_ < 0) JoinCrowd();
    if (crowdIndex_ < 0) return;
    // How fast it goes, so the others' avoidance can see it coming.
    velocity_ = deltaTime > 0.0f ? (now - last_) / deltaTime : Vector3(0.0f);
    last_ = now;
    // Off the mesh this gives 0, and Pin then leaves the agent alone.
    ref_ = world_->FindNearest(now, areaMask, &place_);
    Pin();
}

void NavMeshObstacle::Pin() {
    if (crowdIndex_ < 0 || !ref_ || !world_ || !world_->crowd()) return;
    dtCrowdAgent* agent = world_->crowd()->getEditableAgent(crowdIndex_);
    if (!agent) return;
    // The corridor must be moved along with the position, or the crowd would go on from the old
    // polygon.
    agent->corridor.reset(ref_, &place_.x);
    dtVcopy(agent->npos, &place_.x);
    dtVcopy(agent->vel, &velocity_.x);
    dtVcopy(agent->dvel, &velocity_.x);
    dtVset(agent->disp, 0.0f, 0.0f, 0.0f);
}

}  // namespace titan
