#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace titan {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) {
    return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}

// An upright capsule moved only by Move(delta), on Bullet's convex sweeps: it slides along walls,
// climbs steps up to stepOffset, treats slopes steeper than slopeLimit as walls, and cannot pass
// through solid geometry however long the move (long moves are cut into sub-steps, each one swept).
// It keeps skinWidth between itself and what it touches. Triggers see it as a body; it does not
// push rigid bodies and is reported to its own components through OnControllerColliderHit
// (once per touched collider and Move).
class CharacterController : public Collider {
    TITAN_COMPONENT(CharacterController, Collider)

public:
    static void Bind(ClassBinder<CharacterController>& b);

    CollisionFlags Move(const Vector3& delta);
    // Moves at `speed` (units per second, horizontal) under gravity, like a walking character.
    bool SimpleMove(const Vector3& speed);

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    Vector3 velocity() const { return velocity_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& p, const Vector3& scale) const override;

private:
    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        Vector3 normal{0.0f};
        Vector3 point{0.0f};
        Collider* collider = nullptr;
    };

    bool Sweep(const Vector3& from, const Vector3& to, Hit& hit) const;
    Vector3 Recover(const Vector3& pos) const;
    Vector3 MoveOnce(Vector3 pos, const Vector3& delta);
    Vector3 Slide(Vector3 pos, const Vector3& move, bool sidePass);
    Vector3 Fall(Vector3 pos, float down, const Vector3& moveDir, float moveLength);
    bool TryStep(const Vector3& from, const Vector3& horizontal, float fall, float plainProgress,
                 Vector3& out);
    bool StandsOn(const Hit& hit) const;
    float feetOffset() const;  // from the capsule's centre down to its lowest point
    void Record(const Hit& hit, const Vector3& moveDir, float moveLength);
    float cosLimit() const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool isGrounded_ = false;
    bool stepGround_ = false;  // on walkable ground: the next horizontal move may step up
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
    float simpleFall_ = 0.0f;
    std::vector<ControllerColliderHit> hits_;
};

}  // namespace titan
