/*
 * Emits, moves and collides particles and turns them into camera-facing quads. Each step goes
 * through Simulate, which moves the living particles, emits for the time that passed, and finally
 * sends the collision messages gathered while moving. Two flags carry the state: emitting_ says
 * new particles are due, while playing_ stays set until a finished system's last particle is gone.
 * Particles are stored in the simulation space, so drawing and collision go through the transform
 * when that space is local.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ParticleSystem)

ParticleSystem::CollisionQuery ParticleSystem::collisionQuery;

namespace {
constexpr float kGravity = -9.81f;
// Keeps a bounced particle off the surface it just hit, so it does not hit it again at once.
constexpr float kSurfaceOffset = 1e-3f;

// A maximum at or below the base switches the range off: 5 with 0 gives 5 and draws no random
// number, while 2 with 4 gives a value in between.
float Pick(float base, float max) {
    return max > base ? Random::Range(base, max) : base;
}
}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Play, Stop, Clear and IsAlive are overloaded, so the casts choose the versions without
// arguments, which also act on the children.
void ParticleSystem::Bind(ClassBinder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("collisionEnabled", &ParticleSystem::collisionEnabled)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Field("collisionBounce", &ParticleSystem::collisionBounce)
        .Field("collisionDampen", &ParticleSystem::collisionDampen)
        .Field("collisionLifetimeLoss", &ParticleSystem::collisionLifetimeLoss)
        .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
        .Field("material", &ParticleSystem::material)
        .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
        .ReadOnly("isStopped", &ParticleSystem::isStopped)
        .ReadOnly("isEmitting", &ParticleSystem::isEmitting)
        .ReadOnly("particleCount", &ParticleSystem::particleCount)
        .ReadOnly("time", &ParticleSystem::time)
        .Op("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Op("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Op("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear))
        .Op("IsAlive", static_cast<bool (ParticleSystem::*)() const>(&ParticleSystem::IsAlive))
        .Op("Emit", &ParticleSystem::Emit);
}

// The const_cast lets the const IsAlive share this list with Play, Stop and Clear; IsAlive itself
// only reads through it.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren || !gameObject()) return {const_cast<ParticleSystem*>(this)};
    return gameObject()->GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play() {
    Play(true);
}
// Systems already playing are left alone, so a repeated call does not rewind them. That includes a
// system that has finished emitting but still has particles in flight.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (!ps->playing_) ps->Restart();
    // An inactive object cannot play; make sure this one counts even if it was not found.
    if (!playing_) Restart();
}

void ParticleSystem::Stop() {
    Stop(true, false);
}
// Without clear the particles live on, because Simulate moves them whether or not the system is
// playing.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
        if (clear) ps->particles_.clear();
    }
}

void ParticleSystem::Clear() {
    Clear(true);
}
// Leaves the playing state alone, so a running system goes on emitting.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* ps : Family(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) return true;
    return false;
}

// Rewinds the clock, the delay, the owed fraction and the burst counters, but keeps particles
// still in flight from an earlier run.
void ParticleSystem::Restart() {
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, startDelay);
    emitCarry_ = 0.0f;
    burstFired_.assign(bursts.size(), 0);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Play skips a system marked as playing, so the flag is dropped first to force a restart.
        // Children are left out, as their own playOnAwake decides for them.
        playing_ = false;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

// Works on a stopped system too, since Simulate moves particles in any state. maxParticles still
// limits the result.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

// Picks a start position and direction in the object's own axes, then converts them if the
// simulation runs in world space. At the limit the particle is simply lost, not saved for later.
void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Vector3 position(0.0f);
    Vector3 direction = Vec3::forward;
    switch (shape) {
        case ParticleShape::Point:
            direction = Random::onUnitSphere();
            break;
        case ParticleShape::Sphere:
            position = Random::insideUnitSphere() * shapeRadius;
            // Particles fly straight out from the centre. One that starts almost at the centre has
            // no such direction and gets a random one.
            direction = glm::length(position) > 1e-5f ? glm::normalize(position) : Random::onUnitSphere();
            break;
        case ParticleShape::Cone: {
            // One disc sample sets both the start point and the lean, so particles fan out from
            // the middle. At 25 degrees the spread is about 0.466: a sample on the rim leans the
            // full 25 degrees, one halfway out about 13.
            const Vector2 disc = Random::insideUnitCircle();
            position = Vector3(disc * shapeRadius, 0.0f);
            // The clamp stops short of 90 degrees, where the tangent grows without bound.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            direction = glm::normalize(Vec3::forward + Vector3(disc * spread, 0.0f));
            break;
        }
    }
    Particle p;
    // Kept above zero because ColorAt and SizeAt divide by it.
    p.startLifetime = std::max(1e-4f, Pick(startLifetime, startLifetimeMax));
    p.remainingLifetime = p.startLifetime;
    p.startSize = Pick(startSize, startSizeMax);
    p.startColor = startColor;
    const float speed = Pick(startSpeed, startSpeedMax);
    // World particles are placed once and stay behind when the object moves. Local ones keep their
    // own coordinates and follow it, as the transform is applied each time they are read.
    if (simulationSpace == ParticleSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

// Emits what is due between two times of one cycle. The rate adds fractions to emitCarry_ until
// they make a whole particle: 10 per second at 1/60 s adds about 0.167 a frame, so one appears
// every sixth frame.
void ParticleSystem::EmitFor(float from, float to) {
    if (!emissionEnabled) return;
    emitCarry_ += std::max(0.0f, rateOverTime) * (to - from);
    // A little slack so that 60 frames of 1/60 s at 10 per second make 10, not 9.
    const int whole = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
    if (whole > 0) {
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
    }
    // The burst list can change during play; the counters must match its length before they are
    // indexed.
    if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& burst = bursts[i];
        // The counter remembers what has fired, so a long frame catches up and nothing fires
        // twice. Time 1, interval 0.5 and 3 cycles are due at 1, 1.5 and 2; a step ending at 1.6
        // fires two and leaves the third.
        while (burstFired_[i] < burst.cycles && burst.time + burstFired_[i] * burst.interval <= to) {
            ++burstFired_[i];
            Emit(burst.count);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    std::vector<Hit> hits;
    // Moving comes before emitting, so a new particle stays at its start point until the next
    // step.
    MoveParticles(deltaTime, hits);

    if (playing_ && emitting_) {
        float left = deltaTime;
        // The delay takes only its share of the frame: with 0.01 s left and a 0.016 s step, 0.006
        // s still goes to emission.
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        // The lower limit keeps the loop below moving forward; a looping system with zero duration
        // would otherwise never use up the time.
        const float cycle = std::max(duration, 1e-3f);
        // Splits the step at cycle ends. With a cycle of 5, time 4.9 and 0.3 s left, it emits for
        // 4.9 to 5, resets the clock and bursts, then emits for 0 to 0.2.
        while (left > 0.0f && emitting_) {
            const float room = cycle - time_;
            if (left < room) {
                EmitFor(time_, time_ + left);
                time_ += left;
                break;
            }
            EmitFor(time_, cycle);
            left -= room;
            if (looping) {
                time_ = 0.0f;
                burstFired_.assign(bursts.size(), 0);
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
        // Bursts at time 0 fire on the first frame even when it has no length.
        if (deltaTime == 0.0f && delayLeft_ <= 0.0f) EmitFor(time_, time_);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    // Stays last: a receiver may destroy this system, so no member should be touched after it. The
    // hits are a local list for the same reason.
    RaiseCollisions(hits);
}

// Ages, moves and bounces the particles, closing gaps as it goes. Survivors are written to
// particles_[kept], and kept never passes i, so no unread particle is overwritten and the order
// holds.
void ParticleSystem::MoveParticles(float dt, std::vector<Hit>& hits) {
    if (particles_.empty()) return;
    const bool local = simulationSpace == ParticleSimulationSpace::Local && transform();
    Vector3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
    // Gravity is turned into the object's axes so that local particles still fall down in the
    // world when the object is tilted.
    if (local) gravity = transform()->InverseTransformDirection(gravity);
    const bool collide = collisionEnabled && collisionQuery;

    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        const Vector3 before = p.position;
        // Velocity changes before position, so the new speed already counts in this step. At
        // modifier 1 and dt 0.1, a resting particle reaches -0.981 and drops 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (collide) {
            const Vector3 from = local ? transform()->TransformPoint(before) : before;
            const Vector3 to = local ? transform()->TransformPoint(p.position) : p.position;
            Vector3 hitPoint(0.0f), hitNormal(0.0f, 1.0f, 0.0f);
            GameObject* other = nullptr;
            if (collisionQuery(from, to, collidesWith, hitPoint, hitNormal, other)) {
                if (sendCollisionMessages && other) {
                    // An object is listed once per step however many particles hit it, so it gets
                    // one round of messages.
                    const bool seen = std::any_of(hits.begin(), hits.end(),
                                                  [&](const Hit& h) { return h.other.get() == other; });
                    if (!seen) hits.push_back({Ref<GameObject>(other)});
                }
                // The loss is a share of the start lifetime: 0.25 of 4 s costs 1 s per hit. The
                // hit is recorded before this, so a particle that dies here still reports it.
                p.remainingLifetime -= p.startLifetime * std::clamp(collisionLifetimeLoss, 0.0f, 1.0f);
                if (p.remainingLifetime <= 0.0f) continue;
                const Vector3 n = glm::length(hitNormal) > 1e-6f ? glm::normalize(hitNormal) : Vec3::up;
                Vector3 v = local ? transform()->TransformDirection(p.velocity) : p.velocity;
                // Takes out the speed along the normal and adds the bounced part back. With v =
                // (3, -4, 0), n up and bounce 0.5 the result is (3, 2, 0); a dampen of 0.5 halves
                // that to (1.5, 1, 0). Bounce 0 leaves only the slide along the surface.
                v = (v - (1.0f + collisionBounce) * glm::dot(v, n) * n) *
                    (1.0f - std::clamp(collisionDampen, 0.0f, 1.0f));
                const Vector3 rest = hitPoint + n * kSurfaceOffset;
                p.velocity = local ? transform()->InverseTransformDirection(v) : v;
                // The particle stops at the contact for this step; the rest of its planned move is
                // dropped.
                p.position = local ? transform()->InverseTransformPoint(rest) : rest;
            }
        }
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

// Tells the object that was hit first and this system's object second, each receiving the other as
// the argument.
void ParticleSystem::RaiseCollisions(const std::vector<Hit>& hits) {
    // Raised after the step, so a receiver may switch this system off or destroy either object.
    Ref<GameObject> self(gameObject());
    for (const Hit& hit : hits) {
        for (GameObject* receiver : {hit.other.get(), self.get()}) {
            GameObject* argument = receiver == hit.other.get() ? self.get() : hit.other.get();
            if (!receiver || !argument || !receiver->activeInHierarchy()) continue;
            // Handlers may add or remove components, so the loop runs over a copied list of
            // references and tests each one again before calling it.
            std::vector<Ref<Component>> targets;
            for (const auto& c : receiver->components())
                targets.emplace_back(c.get());
            Ref<GameObject> argumentRef(argument);
            for (const Ref<Component>& c : targets) {
                if (!argumentRef) break;
                if (c && c->isActiveAndEnabled() && !c->pendingDestroy())
                    c->OnParticleCollision(*argumentRef);
            }
        }
    }
}

// Tints the start colour by the keys, which must be sorted by time. Before the first key its
// colour holds, from the last key on that one holds, and in between they blend linearly. Age comes
// from the remaining lifetime, so a collision's lifetime loss also jumps the colour ahead.
Color ParticleSystem::ColorAt(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.startColor;
    const float t = std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
    const auto& keys = colorOverLifetime;
    Color c = keys.front().color;
    if (t >= keys.back().time) {
        c = keys.back().color;
    } else {
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            if (t >= keys[i].time && t <= keys[i + 1].time) {
                // Two keys at the same time would otherwise divide by zero.
                const float span = std::max(keys[i + 1].time - keys[i].time, 1e-6f);
                c = glm::mix(keys[i].color, keys[i + 1].color, (t - keys[i].time) / span);
                break;
            }
        }
    }
    return p.startColor * c;
}

// Follows the same key rules as ColorAt. With keys of size 1 at time 0 and size 0 at time 1, a
// particle of start size 2 and lifetime 4 at age 1 has t = 0.25, scale 0.75 and size 1.5.
float ParticleSystem::SizeAt(const Particle& p) const {
    if (sizeOverLifetime.empty()) return p.startSize;
    const float t = std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
    const auto& keys = sizeOverLifetime;
    float s = keys.front().size;
    if (t >= keys.back().time) {
        s = keys.back().size;
    } else {
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            if (t >= keys[i].time && t <= keys[i + 1].time) {
                const float span = std::max(keys[i + 1].time - keys[i].time, 1e-6f);
                s = glm::mix(keys[i].size, keys[i + 1].size, (t - keys[i].time) / span);
                break;
            }
        }
    }
    return p.startSize * s;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::Local && transform())
        return transform()->TransformPoint(p.position);
    return p.position;
}

// Adds six vertices per particle without clearing out, so several systems can fill one list. The
// axes should have unit length, as each corner lies half the particle's size along both. Quads
// follow storage order and are not sorted by depth.
void ParticleSystem::BuildQuads(const Vector3& right, const Vector3& up,
                                std::vector<BillboardVertex>& out) const {
    for (const Particle& p : particles_) {
        const Vector3 c = WorldPosition(p);
        const float h = SizeAt(p) * 0.5f;
        const Color col = ColorAt(p);
        const Vector3 r = right * h;
        const Vector3 u = up * h;
        const BillboardVertex v0{c - r - u, {0, 0}, col};
        const BillboardVertex v1{c - r + u, {0, 1}, col};
        const BillboardVertex v2{c + r + u, {1, 1}, col};
        const BillboardVertex v3{c + r - u, {1, 0}, col};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

}  // namespace titan
