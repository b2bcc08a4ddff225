/*
 * Moves an upright capsule by shape sweeps instead of simulated forces. Move frees the capsule
 * from overlaps, cuts the displacement into sub-steps and passes each to MoveOnce, which goes up,
 * across and down and tries a lifted step when the sideways part is blocked. The phases share
 * flags_, hits_ and stepGround_, so their order matters. After the last sub-step Move writes the
 * transform, syncs the body and notifies the components. SimpleMove adds gravity and calls Move.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ControllerQuery.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace titan {
using bt::FromBt;
using bt::ToBt;

TITAN_DEFINE_COMPONENT(CharacterController)

namespace {

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kMaxSubSteps = 128;
constexpr int kSlideIterations = 4;

}  // namespace

void CharacterController::Bind(ClassBinder<CharacterController>& b) {
    b.Property("radius", &CharacterController::radius, &CharacterController::SetRadius);
    b.Property("height", &CharacterController::height, &CharacterController::SetHeight);
    b.Field("stepOffset", &CharacterController::stepOffset);
    b.Field("slopeLimit", &CharacterController::slopeLimit);
    b.Field("skinWidth", &CharacterController::skinWidth);
    b.ReadOnly("isGrounded", &CharacterController::isGrounded);
    b.ReadOnly("velocity", &CharacterController::velocity);
    b.ReadOnly("collisionFlags", &CharacterController::collisionFlags);
    b.Op("Move", &CharacterController::Move);
    b.Op("SimpleMove", &CharacterController::SimpleMove);
}

void CharacterController::SetRadius(float r) {
    radius_ = std::max(r, 0.01f);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale) const {
    float r, half;
    // Axis 1 keeps the capsule along Y, which the btCapsuleShape cast in feetOffset relies on.
    CapsuleCollider::Scaled(radius_, height_, 1, scale, r, half);
    return std::make_unique<btCapsuleShape>(r, half * 2.0f);
}

Vector3 CharacterController::ClosestPointInFrame(const Vector3& p, const Vector3& scale) const {
    float r, half;
    CapsuleCollider::Scaled(radius_, height_, 1, scale, r, half);
    const Vector3 onAxis(0.0f, std::clamp(p.y, -half, half), 0.0f);
    const Vector3 d = p - onAxis;
    const float len = glm::length(d);
    return len <= r ? p : onAxis + d * (r / len);
}

float CharacterController::cosLimit() const {
    // The small allowance lets a slope exactly at the limit pass despite rounding: 45 degrees
    // gives about 0.7070 instead of 0.7071.
    return std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
}

bool CharacterController::Sweep(const Vector3& from, const Vector3& to, Hit& hit) const {
    hit = Hit{};
    const float length = glm::length(to - from);
    if (length < 1e-6f || !body()) return false;
    // Bullet's casts miss surfaces the shape already touches: start a little behind and count
    // a hit in that lead-in as one at the start.
    const Vector3 dir = (to - from) / length;
    const float lead = std::max(skinWidth, 0.02f);
    // It also reaches a skin width past the end, so a move never stops closer than the skin.
    const Vector3 start = from - dir * lead;
    const Vector3 end = to + dir * skinWidth;
    const ControllerQuery query(*world(), body()->object.get(), gameObject()->layer());
    ControllerQuery::Hit found;
    if (!query.Sweep(*static_cast<btConvexShape*>(shape()), start, end, found)) return false;
    // Converts the fraction of the widened path into a distance from `from`. With length 1 and
    // lead and skin both 0.02, the path is 1.04 long, so a found fraction of 0.5 gives 0.52 - 0.02
    // = 0.5.
    const float distance = found.fraction * (length + lead + skinWidth) - lead;
    hit.hit = true;
    hit.fraction = std::max(distance, 0.0f) / length;  // may pass 1 by up to the skin
    hit.normal = found.normal;
    hit.point = found.point;
    const PhysicsBody* other = PhysicsWorld::BodyOf(found.object);
    hit.collider = other ? other->ColliderAt(found.part) : nullptr;
    return true;
}

// Leaving one surface can press the capsule into another, so this pushes up to four times and
// stops early once the push is negligible. An overlap left after that stays in the returned
// position.
Vector3 CharacterController::Recover(const Vector3& start) const {
    if (!body()) return start;
    Vector3 pos = start;
    const ControllerQuery query(*world(), body()->object.get(), gameObject()->layer());
    for (int i = 0; i < 4; ++i) {
        const Vector3 push = query.Penetration(*static_cast<btConvexShape*>(shape()), pos);
        if (glm::dot(push, push) < 1e-10f) break;
        // A little more than the overlap, so the next sweep starts free.
        pos += push + glm::normalize(push) * std::min(skinWidth, 0.01f);
    }
    return pos;
}

bool CharacterController::StandsOn(const Hit& hit) const {
    if (hit.normal.y >= cosLimit()) return true;
    // The round bottom meets a step's edge with a tilted normal: what counts is the top face just
    // past the edge, found by a short ray at the contact's height.
    if (hit.normal.y < 0.1f) return false;
    // Points against the sideways part of the normal, so the ray lands 0.02 past the edge, over
    // the step's top.
    Vector3 inward(-hit.normal.x, 0.0f, -hit.normal.z);
    if (glm::length(inward) > 1e-5f) inward = glm::normalize(inward) * 0.02f;
    constexpr float kAbove = 0.05f;
    RaycastHit ground;
    // The ray starts 0.05 above the contact and ends 0.02 below it, so a floor further down does
    // not count as the top of the step.
    if (!world()->Raycast(hit.point + inward + kUp * kAbove, -kUp, ground, kAbove + 0.02f, ~0, false))
        return false;
    return ground.normal.y >= cosLimit();
}

// Distance from the capsule's center to its lowest point: half the inner segment plus one cap.
float CharacterController::feetOffset() const {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape());
    return capsule->getHalfHeight() + capsule->getRadius();
}

// Keeps the first contact with a collider and drops later ones, so handlers get one call per
// collider for a whole Move, however many sub-steps touch it.
void CharacterController::Record(const Hit& hit, const Vector3& moveDir, float moveLength) {
    if (!hit.collider) return;
    for (auto& h : hits_)
        if (h.collider == hit.collider) return;
    ControllerColliderHit h;
    h.controller = this;
    h.collider = hit.collider;
    h.rigidbody = hit.collider->attachedRigidbody();
    h.gameObject = hit.collider->gameObject();
    h.transform = hit.collider->transform();
    h.point = hit.point;
    h.normal = hit.normal;
    h.moveDirection = moveDir;
    h.moveLength = moveLength;
    hits_.push_back(h);
}

// Moves until something blocks, removes the part of the remainder that points into the surface and
// tries again; what is left after the last iteration is dropped. sidePass makes steep slopes act
// as upright walls, so sideways motion cannot climb them.
Vector3 CharacterController::Slide(Vector3 pos, const Vector3& move, bool sidePass) {
    Vector3 remaining = move;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(remaining);
        if (len < 1e-5f) break;
        const Vector3 dir = remaining / len;
        Hit hit;
        if (!Sweep(pos, pos + remaining, hit)) {
            pos += remaining;
            break;
        }
        const float along = -glm::dot(dir, hit.normal);
        // Backing off by skinWidth / along leaves a gap of one skin measured along the normal.
        // With skin 0.02 that is 0.02 head-on and 0.04 when along is 0.5; the 0.25 minimum caps it
        // at four skins for grazing contacts.
        const float travel = std::clamp(hit.fraction * len - skinWidth / std::max(along, 0.25f), 0.0f, len);
        pos += dir * travel;
        Record(hit, glm::normalize(move), glm::length(move));
        Vector3 n = hit.normal;
        if (n.y > 0.7f)
            flags_ = flags_ | CollisionFlags::Below;
        else if (n.y < -0.7f)
            flags_ = flags_ | CollisionFlags::Above;
        else
            flags_ = flags_ | CollisionFlags::Sides;
        if (sidePass && n.y < cosLimit()) {
            // Too steep to walk: a wall, whatever its tilt.
            n.y = 0.0f;
            // A normal pointing straight down has no sideways part left, so there is no wall to
            // slide along.
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
        }
        const Vector3 rest = dir * (len - travel);
        remaining = rest - n * glm::dot(rest, n);
        // Stops when the deflected motion no longer advances along the requested move, as in a
        // corner, where it would bounce between walls.
        if (glm::dot(remaining, move) <= 0.0f) break;
    }
    return pos;
}

// Also settles stepGround_, which the next sub-step reads before trying a step: false in the air,
// StandsOn's answer on contact. Without a downward part it keeps its value.
Vector3 CharacterController::Fall(Vector3 pos, float down, const Vector3& moveDir, float moveLength) {
    if (down <= 0.0f) return pos;
    Hit hit;
    if (!Sweep(pos, pos - kUp * down, hit)) {
        stepGround_ = false;
        return pos - kUp * down;
    }
    // A negative result means the capsule is closer than the skin: fraction 0.1, down 0.1 and skin
    // 0.02 give 0.01 - 0.02 = -0.01, so it is lifted by 0.01.
    const float travel = std::clamp(hit.fraction * down - skinWidth, -skinWidth, down);
    if (travel >= 0.0f)
        pos -= kUp * travel;
    else
        pos = Slide(pos, kUp * -travel, false);  // closer than the skin (landed on an edge): back off
    Record(hit, moveDir, moveLength);
    if (hit.normal.y > 0.0f) flags_ = flags_ | CollisionFlags::Below;
    stepGround_ = StandsOn(hit);
    if (!stepGround_) {
        // Steep ground: the rest of the fall slides down it instead of standing on it.
        const Vector3 rest = -kUp * (down - travel);
        pos = Slide(pos, rest - hit.normal * glm::dot(rest, hit.normal), false);
    }
    return pos;
}

// On failure `out` and stepGround_ are untouched, but the inner Slide may already have changed
// flags_ and hits_, so the caller has to restore them.
bool CharacterController::TryStep(const Vector3& from, const Vector3& horizontal, float fall,
                                  float plainProgress, Vector3& out) {
    const float feet = from.y - feetOffset();
    Hit hit;
    float raise = stepOffset;
    if (Sweep(from, from + kUp * stepOffset, hit))
        raise = std::clamp(hit.fraction * stepOffset - skinWidth, 0.0f, stepOffset);
    if (raise <= 1e-4f) return false;
    Vector3 pos = Slide(from + kUp * raise, horizontal, true);
    const Vector3 moved = pos - from;
    if (glm::length(moved - kUp * moved.y) <= plainProgress + 1e-4f) return false;  // no further than without
    // Undoes the lift and adds this sub-step's own fall, so the capsule can settle on the step's
    // top or slightly lower.
    const float down = raise + fall;
    if (!Sweep(pos, pos - kUp * down, hit)) return false;  // stepping off into the air: the plain move does
    // Something to stand on, no higher than the step offset above where the feet were.
    if (!StandsOn(hit) || hit.point.y - feet > stepOffset + 0.01f) return false;
    pos -= kUp * std::clamp(hit.fraction * down - skinWidth, 0.0f, down);
    Record(hit, glm::normalize(horizontal), glm::length(horizontal));
    flags_ = flags_ | CollisionFlags::Below;
    stepGround_ = true;
    out = pos;
    return true;
}

Vector3 CharacterController::MoveOnce(Vector3 pos, const Vector3& delta) {
    const float vertical = glm::dot(delta, kUp);
    const Vector3 horizontal = delta - kUp * vertical;
    const float fall = std::max(0.0f, -vertical);
    const float moveLength = glm::length(delta);
    const Vector3 moveDir = moveLength > 1e-6f ? delta / moveLength : Vector3(0.0f);
    // Up first, then across, then down: each phase is its own sweep, so a large downward part
    // never drags the capsule into the floor while it moves sideways.
    if (vertical > 0.0f) {
        pos = Slide(pos, kUp * vertical, false);
        // Rising rules out a step attempt in this sub-step, since the test below needs
        // stepGround_.
        stepGround_ = false;
    }
    const float wanted = glm::length(horizontal);
    if (wanted < 1e-6f) return Fall(pos, fall, moveDir, moveLength);

    const CollisionFlags flagsBefore = flags_;
    const size_t hitsBefore = hits_.size();
    const Vector3 plain = Slide(pos, horizontal, true);
    const Vector3 plainMove = plain - pos;
    const float plainProgress = glm::length(plainMove - kUp * plainMove.y);
    if (stepGround_ && stepOffset > 0.0f && plainProgress < wanted * 0.99f) {
        // Blocked: try the same move lifted by the step offset and set down again.
        const CollisionFlags flagsPlain = flags_;
        const std::vector<ControllerColliderHit> hitsPlain(hits_.begin() + static_cast<long>(hitsBefore),
                                                           hits_.end());
        // The attempt starts from the state before the plain slide. Record skips colliders already
        // listed, so leftover hits would hide the step's own contacts.
        flags_ = flagsBefore;
        hits_.resize(hitsBefore);
        Vector3 stepped;
        if (TryStep(pos, horizontal, fall, plainProgress, stepped)) return stepped;
        // The step failed, so the plain slide's flags and hits come back to match the position
        // Fall continues from.
        flags_ = flagsPlain;
        hits_.resize(hitsBefore);
        hits_.insert(hits_.end(), hitsPlain.begin(), hitsPlain.end());
    }
    return Fall(plain, fall, moveDir, moveLength);
}

CollisionFlags CharacterController::Move(const Vector3& delta) {
    flags_ = CollisionFlags::None;
    // Adding the components lets one test catch a NaN or infinity in any of them. On this exit
    // isGrounded_ and velocity_ keep their earlier values.
    if (!world() || !body() || !std::isfinite(delta.x + delta.y + delta.z)) return flags_;
    hits_.clear();
    Transform* t = transform();
    const Vector3 start = framePosition();
    Vector3 pos = Recover(start);

    const float length = glm::length(delta);
    const float chunk = std::max(radius_, 0.1f);
    // Parts are at most a chunk long: radius 0.5 and a delta of 1.2 give ceil(2.4) = 3 parts of
    // 0.4. Past kMaxSubSteps the parts grow longer instead, so the whole delta is still attempted.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / chunk)), 1, kMaxSubSteps);
    const Vector3 part = delta / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        pos = MoveOnce(pos, part);
    pos = Recover(pos);

    // Applied as a difference, so any offset between framePosition() and the transform's position
    // is preserved.
    t->SetPosition(t->position() + (pos - start));
    body()->object->setWorldTransform(bt::Pose(framePosition(), kIdentityRotation));
    world()->dynamics().updateSingleAabb(body()->object.get());
    // Must follow SetPosition, or the matrix and version noted for the body would be those from
    // before the move.
    body()->synced = t->localToWorldMatrix();
    body()->syncedVersion = t->version();

    const float dt = Time::deltaTime();
    // Measured from the position before Recover, so pushes out of overlaps count as velocity too.
    velocity_ = dt > 0.0f ? (pos - start) / dt : Vector3(0.0f);
    isGrounded_ = HasFlag(flags_, CollisionFlags::Below);

    // Handlers may move or destroy things: hand them a copy.
    const auto hits = hits_;
    // The component list is captured before any handler runs, and each reference is checked again
    // right before its call, because an earlier handler may have destroyed or disabled that
    // component.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject()->components())
        targets.emplace_back(c.get());
    for (const auto& h : hits) {
        if (!Ref<Collider>(h.collider)) continue;
        for (auto& ref : targets)
            if (Component* c = ref.get(); c && c->awoken() && c->isActiveAndEnabled())
                c->OnControllerColliderHit(h);
    }
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    // Fall speed builds up in the air and resets on the ground.
    simpleFall_ = isGrounded_ ? 0.0f : simpleFall_ + Physics::gravity().y * dt;
    // speed.y is ignored. The -0.5 limit keeps a small downward push while grounded, 0.01 at dt
    // 0.02, so Fall still finds the floor and isGrounded_ does not flicker.
    Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vector3(0.0f, std::min(simpleFall_, -0.5f) * dt, 0.0f));
    return isGrounded_;
}

}  // namespace titan
