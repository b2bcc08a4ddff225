#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/PhysicsWorldKey.h"

class btRigidBody;

namespace titan {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Bit flags, combined with |.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A simulated body made of the colliders on its object and its children (those not claimed by a
// nearer Rigidbody). A dynamic body writes its pose to the transform after each physics step;
// a kinematic one follows its transform (teleport) or MovePosition / MoveRotation (swept, so it
// pushes what it meets). Forces added between steps act in the next step.
class Rigidbody : public Component {
    TITAN_COMPONENT(Rigidbody, Component)

public:
    Rigidbody();
    ~Rigidbody() override;
    static void Bind(ClassBinder<Rigidbody>& b);

    float mass() const { return mass_; }
    void SetMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    bool IsSleeping() const;
    void WakeUp();

    // For the physics world.
    btRigidBody* handle() const;
    void ApplyPendingBeforeStep(float dt);
    bool hasMoveTarget() const { return hasMoveTarget_; }
    PhysicsWorld* world() const { return world_; }
    PhysicsBody* body() const { return body_; }
    void SetWorld(PhysicsWorldKey, PhysicsWorld* world, PhysicsBody* body);
    // Velocities kept while the body is outside a world, handed to the next body built for it.
    void KeepVelocity(PhysicsWorldKey, const Vector3& linear, const Vector3& angular);
    const Vector3& keptVelocity() const { return velocity_; }
    const Vector3& keptAngularVelocity() const { return angularVelocity_; }
    // The pose asked for by MovePosition / MoveRotation since the last step, once.
    bool TakeMoveTarget(PhysicsWorldKey, Vector3& position, Quaternion& rotation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySettings();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = kFreezeNone;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 velocity_{0.0f};  // kept while the body is outside a world
    Vector3 angularVelocity_{0.0f};
    Vector3 pendingAngularAcceleration_{0.0f};
    Vector3 movePosition_{0.0f};
    Quaternion moveRotation_ = kIdentityRotation;
    bool hasMoveTarget_ = false;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace titan
