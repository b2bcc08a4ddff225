#pragma once

#include "engine/physics/Collider.h"

namespace titan {

// height is the full length, caps included; direction is the axis: 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider : public Collider {
    TITAN_COMPONENT(CapsuleCollider, Collider)

public:
    static void Bind(ClassBinder<CapsuleCollider>& b);

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    // Scaled radius and half length of the inner segment, for a given scale.
    static void Scaled(float radius, float height, int axis, const Vector3& scale, float& r,
                       float& halfSegment);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& p, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace titan
