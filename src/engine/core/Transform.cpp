/*
 * Keeps a tree of transforms whose local position, rotation and scale are the stored truth, and
 * derives world values from them on demand. World setters convert their argument into the parent's
 * space, store it as a local value and call MarkDirty, which flags the whole subtree; the next
 * read of localToWorldMatrix rebuilds the cached matrix, going up through the parents as far as
 * needed. Parent and child links are plain pointers in both directions, so any code that changes
 * one side must change the other.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Transform)

void Transform::Bind(ClassBinder<Transform>& b) {
    b.Property("position", &Transform::position, &Transform::SetPosition)
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .ReadOnly("forward", &Transform::forward)
        .ReadOnly("childCount", &Transform::childCount);
}

Transform::Transform() {}

// Goes through the whole subtree even where it is already dirty, because version and hasChanged
// must record every change, not just the first since the last matrix read.
void Transform::MarkDirty() {
    dirty_ = true;
    hasChanged = true;
    ++version_;
    for (Transform* c : children_)
        c->MarkDirty();
}

// Rebuilds lazily. The product applies scale first, then rotation, then translation, and the
// parent's matrix last. The flag and matrix are mutable, so this const read writes to the object.
const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    // The fourth column of an affine glm matrix is its translation.
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
    // The local position lives in the parent's space, so the parent's inverse matrix is applied,
    // not this transform's own.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    // Multiplies rotations up the chain instead of extracting them from the matrix, where scale
    // would be mixed in. Normalizing stops rounding error from building up.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // Solves parent * local = world for local, hence the inverse on the left.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Vector3 Transform::eulerAngles() const {
    return Mathf::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Mathf::Euler(degrees));
}
Vector3 Transform::localEulerAngles() const {
    return Mathf::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Mathf::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    // A per-axis product of the local scales up the chain. Rotations between the levels are
    // ignored, so under a rotated, unevenly scaled parent it only approximates the matrix's real
    // effect.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::forward() const {
    return rotation() * Vec3::forward;
}
Vector3 Transform::right() const {
    return rotation() * Vec3::right;
}
Vector3 Transform::up() const {
    return rotation() * Vec3::up;
}
void Transform::SetForward(const Vector3& direction) {
    SetRotation(Mathf::LookRotation(direction, Vec3::up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // w = 1 lets the translation act on a point; TransformVector passes 0 to leave it out.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta is turned but not scaled, so moving by 2 along forward covers 2
    // world units whatever the object's scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Mathf::Euler(eulerDegrees);
    // The side of the multiplication picks the axes: on the right the turn is about the object's
    // own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Mathf::AngleAxis(degrees, axis));
    else
        SetRotation(Mathf::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Mathf::AngleAxis(degrees, axis);
    // Turns the offset from the point and adds it back: 90 degrees about up takes an object 1 unit
    // in front of the point (+Z) to 1 unit on its right (+X).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Mathf::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

// Undoes both sides of the link and keeps the order of the remaining siblings. It does not mark
// anything dirty; SetParent does that once the new link is in place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so making a transform its own parent is refused
    // too. A cycle would make the recursive reads and MarkDirty run without end.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) {
            Log::Error("SetParent: '" + gameObject()->name() +
                       "' cannot become a child of its own descendant");
            return;
        }
    }
    // Read before detaching, since these values are derived through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // When this is false the local values stay untouched and the object's world pose follows from
    // the new parent.
    if (worldPositionStays) {
        localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            newParent ? glm::normalize(glm::inverse(newParent->rotation()) * worldRot) : worldRot;
        // Divides per axis: world scale 6 under a parent of scale 2 gives local 3. A parent axis
        // of 0 cannot be divided out, so the world scale is stored there instead.
        Vector3 ps = newParent ? newParent->lossyScale() : Vec3::one;
        localScale_ = Vector3(ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0.0f ? worldScale.z / ps.z : worldScale.z);
    }
    // Needed even if the local values did not change, because the world matrix now depends on
    // another parent.
    MarkDirty();
    gameObject()->OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes one path part per round and goes down into the first child of that name. "A/B" looks for
// "A" here, then for "B" below it. It does not back up: with two children named "A", only the
// first is searched for "B". An empty path or a missing part gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // A transform without a parent has no sibling list and reports 0.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Only the order changes, not the pose, so nothing is marked dirty.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

}  // namespace titan
