#pragma once

#include "engine/physics/Collider.h"

namespace titan {

// The radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
    TITAN_COMPONENT(SphereCollider, Collider)

public:
    static void Bind(ClassBinder<SphereCollider>& b);

    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& p, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace titan
