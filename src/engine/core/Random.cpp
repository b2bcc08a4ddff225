/*
 * Draws all its values from one shared 64-bit Mersenne Twister, so results depend on the seed and
 * on the order of calls. Floats, points and rotations build on value(), while the integer range
 * draws from the engine directly.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Types.h"

namespace titan {
namespace {
uint64_t gSeed = 1;
}

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(gSeed);
    return engine;
}

void Random::InitState(uint64_t seed) {
    gSeed = seed;
    Engine().seed(seed);
}

uint64_t Random::seed() {
    return gSeed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Also keeps the span above zero, as span - 1 would wrap round otherwise. Range(3, 7) has a
    // span of 4, draws 0 to 3 and returns 3 to 6.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Unsigned span so that extreme ranges cannot overflow.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(dist(Engine())));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

Vector3 Random::insideUnitSphere() {
    // Points of the cube outside the ball are drawn again, which keeps the density even; about
    // half are kept.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float len = glm::length(p);
        // Close to the centre the division would magnify rounding or divide by zero, so such
        // points are redrawn.
        if (len > 1e-3f) return p / len;
    }
}

Quaternion Random::rotation() {
    // Shoemake's uniform random rotation.
    float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    // a * a + b * b is 1, so the quaternion has unit length but for rounding, which normalize
    // removes.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace titan
