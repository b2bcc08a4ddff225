/*
 * Declares a collider whose size holds full edge lengths before scaling; its two overrides supply
 * the collision shape and the closest point in the box's own frame.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace titan {

class BoxCollider : public Collider {
    TITAN_COMPONENT(BoxCollider, Collider)

public:
    static void Bind(ClassBinder<BoxCollider>& b);

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& p, const Vector3& scale) const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace titan
