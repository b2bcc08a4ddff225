/*
 * Turns vertex and index lists into a Bullet shape and finds the closest point on a convex one.
 * SetMesh checks the indices before storing them, so CreateShape can index the vertices without
 * checks of its own. Scale is baked into the points as the shape is built, and SetMesh and
 * SetConvex both finish with ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/TriangleMeshShape.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MeshCollider)

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Bind(ClassBinder<MeshCollider>& b) {
    b.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    const std::string owner = gameObject() ? " on '" + gameObject()->name() + "'" : "";
    // Each triangle takes three indices, so a list of 7 would end in an incomplete one. With both
    // lists cleared, the range check below has nothing left to visit.
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider" + owner + ": index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3; mesh dropped");
        vertices.clear();
        indices.clear();
    }
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            Log::Error("MeshCollider" + owner + ": index " + std::to_string(i) +
                       " out of range; mesh dropped");
            vertices.clear();
            indices.clear();
            // Clearing indices invalidates this loop's iterators, so it must stop at the first bad
            // index.
            break;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    // Without indices there is no triangle to build, so the vertices form a hull even when convex
    // is off.
    if (convex_ || indices_.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices_)
            hull->addPoint(bt::ToBt(v * scale), false);
        // An empty vertex list still gives a hull with one point, at the origin.
        if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.0f);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t k = 0; k + 2 < indices_.size(); k += 3)
        mesh->addTriangle(bt::ToBt(vertices_[indices_[k]] * scale),
                          bt::ToBt(vertices_[indices_[k + 1]] * scale),
                          bt::ToBt(vertices_[indices_[k + 2]] * scale), false);
    return std::make_unique<TriangleMeshShape>(std::move(mesh));
}

Vector3 MeshCollider::ClosestPointInFrame(const Vector3& p, const Vector3& scale) const {
    if (!convex_) return Collider::ClosestPointInFrame(p, scale);
    auto* hull = static_cast<btConvexShape*>(shape());
    // A sphere of radius zero stands for p, so the sphere's distance to the hull is that of p
    // itself.
    btSphereShape point(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, hull, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA.setIdentity();
    input.m_transformA.setOrigin(bt::ToBt(p));
    input.m_transformB.setIdentity();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // No result, or a distance of zero or less, counts as p touching or lying inside the hull, and
    // p is then its own answer.
    if (!result.m_hasResult || result.m_distance <= 0.0f) return p;
    return bt::FromBt(result.m_pointInWorld);
}

}  // namespace titan
