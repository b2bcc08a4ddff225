/*
 * Checks when a finished particle effect is cleaned up by its controller. A parent and a child
 * with different particle lifetimes start together, and the effect is looked at once between their
 * ends and once after both. The bool parameter picks switching off or removal.
 */
#include <gtest/gtest.h>

#include "DroidFixture.h"
#include "actors/ParticleSystemController.h"
#include "engine/render/ParticleSystem.h"

namespace titan::test {
namespace {

class EffectCleanUp : public DroidFixture, public ::testing::WithParamInterface<bool> {};

// A spent one-shot effect (its child's particles included) is switched off or removed; while any
// particle lives it stays.
TEST_P(EffectCleanUp, WaitsForTheLastParticle) {
    const bool onlyDeactivate = GetParam();
    GameObject* effect = Create("Sparks");
    // Built switched off, so the timings and the mode are set before SetActive(true) starts the
    // effect.
    effect->SetActive(false);
    auto* own = effect->AddComponent<ParticleSystem>();
    own->looping = false;
    own->duration = 0.2f;
    own->startLifetime = 0.3f;
    auto* child = Create("Smoke", effect)->AddComponent<ParticleSystem>();
    child->looping = false;
    child->duration = 0.2f;
    child->startLifetime = 1.5f;
    auto* controller = effect->AddComponent<ParticleSystemController>();
    controller->OnlyDeactivate = onlyDeactivate;
    effect->SetActive(true);
    // At 1.0 s the parent's particles are over (0.2 + 0.3 = 0.5 s), but the child's can last until
    // 0.2 + 1.5 = 1.7 s.
    Seconds(1.0f);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(effect->pendingDestroy());
    Seconds(1.6f);
    if (onlyDeactivate) {
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_EQ(Count("Sparks"), 1);
    } else {
        EXPECT_EQ(Count("Sparks"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EffectCleanUp, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "OnlyDeactivate" : "Destroy");
});

}  // namespace
}  // namespace titan::test
