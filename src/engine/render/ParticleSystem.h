#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "engine/render/BillboardVertex.h"

namespace titan {

class GameObject;
class Material;

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleSimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system's duration
    int count = 10;
    int cycles = 1;  // repeats of the burst within a cycle
    float interval = 0.01f;
};

struct ColorKey {
    float time = 0.0f;  // 0 at birth, 1 at death
    Color color{1.0f};
};

struct SizeKey {
    float time = 0.0f;
    float size = 1.0f;  // multiplies the particle's start size
};

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float remainingLifetime = 0.0f;
    float startLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor{1.0f};
    float age() const { return startLifetime - remainingLifetime; }
};

// Emits, moves and draws billboard particles. Simulation runs in Update with scaled time, so it
// works the same with or without a window. Randomness comes from the game's seeded generator.
class ParticleSystem : public Component {
    TITAN_COMPONENT(ParticleSystem, Component)

public:
    ParticleSystem();
    ~ParticleSystem() override;
    static void Bind(ClassBinder<ParticleSystem>& b);

    // Set by the physics layer: cast the segment, report the first hit on a layer in the mask.
    using CollisionQuery = std::function<bool(const Vector3& from, const Vector3& to, int layerMask,
                                              Vector3& hitPoint, Vector3& hitNormal, GameObject*& hitObject)>;
    static CollisionQuery collisionQuery;

    // Main settings. A "...Max" above its base value makes each particle pick in between.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startLifetimeMax = 0.0f;
    float startSpeed = 5.0f;
    float startSpeedMax = 0.0f;
    float startSize = 1.0f;
    float startSizeMax = 0.0f;
    Color startColor{1.0f};
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape: where particles start and which way they fly (the object's forward for a cone).
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle, degrees

    // Over lifetime; empty lists leave the start values alone.
    std::vector<ColorKey> colorOverLifetime;
    std::vector<SizeKey> sizeOverLifetime;

    // Collision with the world through collisionQuery. A particle that hits loses `lifetimeLoss`
    // of its start lifetime (1: it dies) and otherwise bounces, keeping `bounce` of its speed
    // into the surface and losing `dampen` of its whole speed.
    bool collisionEnabled = false;
    int collidesWith = -1;
    float collisionBounce = 1.0f;
    float collisionDampen = 0.0f;
    float collisionLifetimeLoss = 0.0f;
    bool sendCollisionMessages = true;

    std::shared_ptr<Material> material;  // texture and tint; a soft dot when unset

    void Play();
    void Play(bool withChildren);
    void Stop();  // stops emitting; live particles play out
    void Stop(bool withChildren, bool clear = false);
    void Clear();
    void Clear(bool withChildren);
    bool IsAlive() const { return IsAlive(true); }
    bool IsAlive(bool withChildren) const;
    void Emit(int count);
    // Advances the simulation; Update calls it with the frame's scaled time.
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;
    Vector3 WorldPosition(const Particle& p) const;
    // Appends two triangles per particle facing the camera with the given right and up axes.
    void BuildQuads(const Vector3& cameraRight, const Vector3& cameraUp,
                    std::vector<BillboardVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Hit {
        Ref<GameObject> other;
    };
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Restart();
    void SpawnOne();
    void EmitFor(float from, float to);
    void MoveParticles(float deltaTime, std::vector<Hit>& hits);
    void RaiseCollisions(const std::vector<Hit>& hits);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;  // into the current cycle
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;  // fractional particles owed by the rate
    std::vector<int> burstFired_;
};

}  // namespace titan
