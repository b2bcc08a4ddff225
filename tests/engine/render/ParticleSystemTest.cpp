/*
 * Checks how a particle system emits, ages, moves, draws and collides its particles. Frames and
 * Seconds run the whole engine, while Emit and Simulate drive a single system directly. A system
 * starts playing as soon as it is added, so the tests that emit by hand stop and clear it first.
 * Collisions go through the static ParticleSystem::collisionQuery, which the collision fixture
 * replaces with a floor at y = 0 and the base fixture clears afterwards.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ClassBinder.h"
#include "support/EngineFixture.h"

namespace titan::test {

// Records the particle collisions its object receives.
class ParticleProbe : public Component {
    TITAN_COMPONENT(ParticleProbe, Component)

public:
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
    // One entry per call in call order, so the size also counts the callbacks.
    std::vector<std::string> hits;
};
TITAN_DEFINE_COMPONENT(ParticleProbe)

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // The query is static and the collision fixture's function captures that fixture. Left in
    // place, it would be called in a later test with a destroyed object.
    void TearDown() override {
        ParticleSystem::collisionQuery = nullptr;
        EngineFixture::TearDown();
    }
    ParticleSystem* MakeSystem(const char* name = "Sparks", GameObject* parent = nullptr) {
        GameObject* o = Create(name, parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        // With no start speed, particles stay where they were emitted unless a test gives them a
        // reason to move.
        ps->startSpeed = 0.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndLifetimeEndsParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 0.5f;
    Frames(1);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    Seconds(1.0f);
    // Steady state: half a second's worth alive.
    EXPECT_NEAR(ps->particleCount(), 5, 1);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "stopped, but the live ones play out";
    // 0.6 seconds outlasts the lifetime of 0.5, so even a particle born just before the stop is
    // gone.
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, NonLoopingBurstsFireOncePerCycleThenTheSystemEnds) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 0.0f;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->startLifetime = 0.3f;
    // The fields are start time, count, cycles and interval. The first burst gives 12 at time 0;
    // the second gives 3 at 0.5 and 3 more at 0.6, which makes the 6 expected below.
    ps->bursts = {ParticleBurst{0.0f, 12, 1, 0.0f}, ParticleBurst{0.5f, 3, 2, 0.1f}};
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 12);
    Seconds(0.6f);  // t about 0.63: the first burst died, the second's cycles fired
    EXPECT_EQ(ps->particleCount(), 6);
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    // The system ends by itself once its duration of 1 second is over, without a call to Stop.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12) << "Play starts a fresh cycle";
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndMaxParticlesCaps) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 0.0f;
    ps->duration = 0.5f;
    // Nothing dies during this test, so the count simply adds up: bursts at 0 and 0.5 make 20, and
    // the one at 1.0 would make 30 but is cut to the cap of 25.
    ps->startLifetime = 10.0f;
    ps->maxParticles = 25;
    ps->bursts = {ParticleBurst{0.0f, 10, 1, 0.0f}};
    Frames(1);
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 20);
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirKeysOverLife) {
    ParticleSystem* ps = MakeSystem();
    ps->playOnAwake = false;
    // The first argument leaves children alone and the second removes live particles, so that
    // front() below is the particle emitted by hand.
    ps->Stop(false, true);  // it already started when added
    ps->startLifetime = 1.0f;
    ps->startSize = 2.0f;
    ps->startColor = Color(1, 1, 1, 1);
    ps->colorOverLifetime = {{0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
    ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    Frames(1);
    ps->Emit(1);
    const auto at = [&] { return ps->ColorAt(ps->particles().front()); };
    EXPECT_EQ(at(), Color(1, 0, 0, 1));
    // At a quarter of its life the particle is halfway between the red key at 0 and the green key
    // at 0.5. Its size is 2 x 0.75 = 1.5.
    ps->Simulate(0.25f);
    EXPECT_NEAR(at().r, 0.5f, 1e-4f);
    EXPECT_NEAR(at().g, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->SizeAt(ps->particles().front()), 1.5f, 1e-4f);
    // At age 0.75 it is halfway from opaque green to transparent blue, so blue and alpha are both
    // 0.5.
    ps->Simulate(0.5f);
    EXPECT_NEAR(at().b, 0.5f, 1e-4f);
    EXPECT_NEAR(at().a, 0.5f, 1e-4f);

    std::vector<BillboardVertex> quads;
    ps->BuildQuads(Vec3::right, Vec3::up, quads);
    ASSERT_EQ(quads.size(), 6u);
    // The size is now 2 x 0.25 = 0.5, and these two corners lie a full width apart along the right
    // axis.
    EXPECT_NEAR(quads[2].position.x - quads[0].position.x, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* local = MakeSystem("Local");
    ParticleSystem* world = MakeSystem("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->playOnAwake = false;
        ps->Stop(false, true);  // it already started when added
        // A point shape emits at the object's own position, so the x values below show the effect
        // of the move and nothing else.
        ps->shape = ParticleShape::Point;
        ps->startLifetime = 5.0f;
    }
    Frames(1);
    local->Emit(1);
    world->Emit(1);
    // The move comes after the emission. A local particle is stored relative to its object and is
    // carried to x = 10, while a world particle stays at 0.
    local->transform()->SetPosition(Vector3(10, 0, 0));
    world->transform()->SetPosition(Vector3(10, 0, 0));
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityAndPlayStopClearReachChildren) {
    ParticleSystem* parent = MakeSystem("Effect");
    ParticleSystem* child = MakeSystem("Smoke", parent->gameObject());
    for (ParticleSystem* ps : {parent, child}) {
        ps->playOnAwake = false;
        ps->Stop(false, true);  // it already started when added
        ps->shape = ParticleShape::Point;
        ps->rateOverTime = 60.0f;
        ps->gravityModifier = 1.0f;
        // In world space the stored position is already a world position, so its y can be read
        // directly as height.
        ps->simulationSpace = ParticleSimulationSpace::World;
    }
    Frames(1);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Seconds(0.5f);
    ASSERT_GT(child->particleCount(), 0);
    EXPECT_LT(child->particles().front().position.y, -0.5f) << "falls under gravity";
    parent->Stop(true, true);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));

    // False starts the child alone. The parent then counts as alive just when its children are
    // included.
    child->Play(false);
    Seconds(0.2f);
    EXPECT_FALSE(parent->isPlaying()) << "without children, only the one";
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);

    child->gameObject()->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
}

// Places an emitter one unit above a floor, firing straight down at 10 units per second, so a
// particle lands after about 0.1 seconds. Probes on the emitter and on the ground record who is
// told about the hit.
class ParticleCollisionTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        ParticleSystemTest::SetUp();
        ground = Create("Ground");
        groundProbe = ground->AddComponent<ParticleProbe>();
        // A floor at y = 0 over the whole world.
        ParticleSystem::collisionQuery = [this](const Vector3& from, const Vector3& to, int mask,
                                                Vector3& point, Vector3& normal, GameObject*& object) {
            ++queries;
            lastMask = mask;
            // A hit is a move that starts on or above the floor and ends below it. That also keeps
            // the divisor below positive.
            if (from.y < 0.0f || to.y >= 0.0f) return false;
            // The share of the move done when it reaches the floor: from 0.05 to -0.15 gives 0.05
            // / 0.2 = 0.25.
            const float t = from.y / (from.y - to.y);
            point = from + (to - from) * t;
            normal = Vec3::up;
            object = ground;
            return true;
        };
        ps = MakeSystem("Fountain");
        ps->transform()->SetPosition(Vector3(0, 1, 0));
        ps->transform()->SetForward(Vec3::down);
        // Without angle or radius the particles leave along a single line and land together.
        ps->shapeAngle = 0.0f;
        ps->shapeRadius = 0.0f;
        ps->startSpeed = 10.0f;
        ps->startLifetime = 2.0f;
        ps->rateOverTime = 0.0f;
        ps->playOnAwake = false;
        ps->Stop(false, true);  // it already started when added
        ps->collisionEnabled = true;
        // The floor query ignores the mask and just records it, so a test can check that this
        // value was passed on.
        ps->collidesWith = 1 << 3;
        emitterProbe = ps->gameObject()->AddComponent<ParticleProbe>();
    }

    GameObject* ground = nullptr;
    ParticleProbe* groundProbe = nullptr;
    ParticleProbe* emitterProbe = nullptr;
    ParticleSystem* ps = nullptr;
    int queries = 0;
    int lastMask = 0;
};

TEST_F(ParticleCollisionTest, HitRaisesCallbacksOnBothObjectsAndKillsWithFullLifetimeLoss) {
    ps->collisionLifetimeLoss = 1.0f;
    Frames(1);
    ps->Emit(3);
    // 0.2 seconds covers the fall of 0.1 but not the lifetime of 2, so an empty system means the
    // hits killed the particles.
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    // Three particles hitting in the same frame make one call per object.
    EXPECT_EQ(groundProbe->hits, std::vector<std::string>{"Fountain"});
    EXPECT_EQ(emitterProbe->hits, std::vector<std::string>{"Ground"});
    EXPECT_EQ(lastMask, 1 << 3);
}

TEST_F(ParticleCollisionTest, BounceReflectsAndDampenSlows) {
    ps->collisionBounce = 1.0f;
    ps->collisionDampen = 0.5f;
    Frames(1);
    ps->Emit(1);
    Seconds(0.15f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles().front();
    const Vector3 world = ps->WorldPosition(p);
    EXPECT_GE(world.y, 0.0f) << "never below the floor";
    // The velocity is local and the emitter points down, so it is turned into world space first.
    // Full bounce and half dampen turn 10 downwards into about 5 upwards.
    EXPECT_GT(ps->transform()->TransformDirection(p.velocity).y, 4.0f);
    EXPECT_LT(ps->transform()->TransformDirection(p.velocity).y, 5.1f);
    EXPECT_EQ(groundProbe->hits.size(), 1u);
}

TEST_F(ParticleCollisionTest, ReceiverMayDeactivateTheEmitterDuringTheCallback) {
    // The ground's callback switches the emitter off while the system is still handling its hits,
    // so the system has to cope with losing its particles at that moment.
    struct Stopper : ParticleProbe {
        void OnParticleCollision(GameObject& other) override { other.SetActive(false); }
    };
    ground->AddComponent<Stopper>();
    // The particles survive the impact, so the count of 0 below comes from the deactivation and
    // not from the hit.
    ps->collisionLifetimeLoss = 0.0f;
    Frames(1);
    ps->Emit(5);
    Seconds(0.2f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(emitterProbe->hits.empty()) << "an inactive object receives nothing";
}

TEST_F(ParticleCollisionTest, NoQueryWithoutCollisionEnabled) {
    ps->collisionEnabled = false;
    Frames(1);
    ps->Emit(2);
    // Long enough to pass the floor, so zero queries shows that the switch is respected.
    Seconds(0.3f);
    EXPECT_EQ(queries, 0);
    EXPECT_TRUE(groundProbe->hits.empty());
}

}  // namespace
}  // namespace titan::test
