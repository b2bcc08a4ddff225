#include "actors/SoldierAimRig.h"

#include <cmath>

#include "actors/Enemy_Controller.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace titan {

TITAN_DEFINE_COMPONENT(SoldierAimRig)

void SoldierAimRig::Bind(ClassBinder<SoldierAimRig>& b) {
    b.Field("soldier", &SoldierAimRig::soldier);
}

void SoldierAimRig::LateUpdate() {
    Enemy_Controller* s = soldier.get();
    GameObject* player = s ? s->Player.get() : nullptr;
    Transform* joint = transform();
    if (!s || !player || !s->Alert || s->Death || s->Health <= 0.0f) {
        joint->SetLocalRotation(kIdentityRotation);
        return;
    }
    // The direction in the body's frame, as yaw and pitch, each within a shoulder's reach.
    const Transform* body = s->transform();
    const Vector3 target = player->transform()->position() + Vec3::up * kChestHeight;
    const Vector3 local = body->InverseTransformDirection(target - joint->position());
    const float flat = std::sqrt(local.x * local.x + local.z * local.z);
    if (flat < 1e-3f && std::abs(local.y) < 1e-3f) return;
    const float yaw = Mathf::Clamp(std::atan2(local.x, local.z) * Mathf::kRad2Deg, -kMaxYaw, kMaxYaw);
    const float pitch = Mathf::Clamp(-std::atan2(local.y, flat) * Mathf::kRad2Deg, -kMaxPitch, kMaxPitch);
    joint->SetLocalRotation(Mathf::Euler(pitch, yaw, 0.0f));

    // After the pose has been applied this frame: the arm's hanging axis onto the aim line.
    Transform* rifleArm = arm.get();
    const NavMeshAgent* agent = s->GetComponent<NavMeshAgent>();
    const bool standing = !agent || glm::length(agent->velocity()) < kStandingSpeed;
    if (rifleArm && standing) rifleArm->SetRotation(joint->rotation() * Mathf::Euler(-90.0f, 0.0f, 0.0f));
}

}  // namespace titan
