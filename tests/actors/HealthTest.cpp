#include <gtest/gtest.h>

#include "DroidFixture.h"
#include "actors/Health.h"
#include "actors/HealthBarCreeper.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "world/WorldNames.h"

namespace titan::test {
namespace {

struct RegenCase {
    const char* name;
    float secondHitAt;  // seconds after the first hit; negative for none
    float quietUntil;   // no health comes back before this
    float firstStepBy;  // and the first step has come by this
};

void PrintTo(const RegenCase& c, std::ostream* os) {
    *os << c.name;
}

class Regeneration : public DroidFixture, public ::testing::WithParamInterface<RegenCase> {};

// Health comes back only 3 s after the latest hit, then one step about every second up to the cap.
TEST_P(Regeneration, WaitsThreeSecondsAfterTheLastHit) {
    const RegenCase& c = GetParam();
    GameObject* o = Create("Form");
    auto* h = o->AddComponent<Health>();
    h->regenerateSpeed = 5.0f;
    Frames(1);
    EXPECT_FALSE(h->enabled());
    h->OnDamage(DamageInfo(DamageType::Bullet, 160.0f));  // 40 after scaling
    EXPECT_FLOAT_EQ(h->health, 60.0f);
    EXPECT_TRUE(h->enabled());
    float afterHits = 60.0f;
    if (c.secondHitAt >= 0.0f) {
        Seconds(c.secondHitAt);
        h->OnDamage(DamageInfo(DamageType::Bullet, 40.0f));
        afterHits = 50.0f;
    }
    Seconds(c.quietUntil - std::max(c.secondHitAt, 0.0f));
    EXPECT_FLOAT_EQ(h->health, afterHits);
    Seconds(c.firstStepBy - c.quietUntil);
    EXPECT_GE(h->health, afterHits + 5.0f);
    // About one step a second from then on, not one a frame.
    const float before = h->health;
    Seconds(4.0f);
    EXPECT_GE(h->health, before + 15.0f);
    EXPECT_LE(h->health, before + 25.0f);
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(h->health, 100.0f);
    EXPECT_FALSE(h->enabled());
}

INSTANTIATE_TEST_SUITE_P(Hits, Regeneration,
                         ::testing::Values(RegenCase{"OneHit", -1.0f, 2.95f, 4.1f},
                                           RegenCase{"SecondHitRestartsTheWait", 2.0f, 4.95f, 6.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroidFixture, NoRegenerationWithoutASpeed) {
    auto* h = Create("Form")->AddComponent<Health>();
    Frames(1);
    h->OnDamage(DamageInfo(DamageType::Bullet, 40.0f));
    EXPECT_FALSE(h->enabled());
    Seconds(6.0f);
    EXPECT_FLOAT_EQ(h->health, 90.0f);
}

struct Ignored {
    const char* name;
    bool invincible;
    float amount;
};

void PrintTo(const Ignored& c, std::ostream* os) {
    *os << c.name;
}

class IgnoredDamage : public DroidFixture, public ::testing::WithParamInterface<Ignored> {};

TEST_P(IgnoredDamage, ChangesNothing) {
    auto* h = Create("Form")->AddComponent<Health>();
    h->invincible = GetParam().invincible;
    h->OnDamage(DamageInfo(DamageType::Bullet, GetParam().amount));
    EXPECT_FLOAT_EQ(h->health, 100.0f);
    EXPECT_FLOAT_EQ(h->lastDamageTime, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredDamage,
                         ::testing::Values(Ignored{"Invincible", true, 100.0f}, Ignored{"Zero", false, 0.0f},
                                           Ignored{"Negative", false, -100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Creeper player form refreshes the visible form's bar and dies into the lost sequence once.
TEST_F(DroidFixture, PlayerFormUpdatesItsBarAndDiesOnce) {
    Controllers();
    auto* robotImg = Create("RobotImg")->AddComponent<Image>();
    auto* scorpImg = Create("ScorpImg")->AddComponent<Image>();
    gm->healthImgCreeper = Ref<Image>(robotImg);
    gm->healthImgCreeperScorpio = Ref<Image>(scorpImg);
    gm->iscreeperrobot = false;
    Frames(1);
    GameObject* form = Create(std::string(WorldNames::kHealthforCreeper));
    auto* h = form->AddComponent<Health>();
    GameObject* effect = Create("Boom");
    effect->SetActive(false);
    h->particlefordeath = Ref<GameObject>(effect);
    h->OnDamage(DamageInfo(DamageType::Bullet, 160.0f));
    EXPECT_FLOAT_EQ(scorpImg->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(robotImg->fillAmount(), 1.0f);
    h->OnDamage(DamageInfo(DamageType::Bullet, 400.0f));
    EXPECT_TRUE(h->dead);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_FALSE(gm->deadOnce);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(gm->IsInvoking("gameOverpnl"));
}

// The body's meshes share one copy of their material, so a hit flashes this droid and no other.
TEST_F(DroidFixture, DamageFlashesTheBodysOwnMaterial) {
    auto shared = Material::Create(Color(1.0f));
    GameObject* body = Create("Droid");
    body->SetActive(false);  // content sets its fields before the body wakes
    for (const char* part : {"Hull", "Head"})
        Create(part, body)->AddComponent<MeshRenderer>()->SetMaterial(shared);
    GameObject* other = Create("OtherDroid");
    other->AddComponent<MeshRenderer>()->SetMaterial(shared);
    auto* h = body->AddComponent<Health>();
    h->useMaterial = true;
    body->SetActive(true);
    ASSERT_TRUE(h->material);
    EXPECT_NE(h->material, shared);
    for (MeshRenderer* mesh : body->GetComponentsInChildren<MeshRenderer>())
        EXPECT_EQ(mesh->material(), h->material);
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->material(), shared);
    Frames(1);
    h->OnDamage(DamageInfo(DamageType::Bullet, 10.0f));
    const float hitAt = Time::time();
    float peakAt = -1.0f;
    while (Time::time() - hitAt < 0.5f) {
        Frames(1);
        if (peakAt < 0.0f && h->material->GetColor("_DamageColor").a >= 1.0f) peakAt = Time::time() - hitAt;
    }
    // Up in about 0.1 s, down in about 0.2 s more.
    EXPECT_GT(peakAt, 0.05f);
    EXPECT_LT(peakAt, 0.12f);
    EXPECT_FLOAT_EQ(h->material->GetColor("_DamageColor").a, 0.0f);
    EXPECT_FALSE(h->flashing());
    EXPECT_FLOAT_EQ(shared->GetColor("_DamageColor").a, 0.0f);
}

// The launchers' "ApplyDamage" is for droids; a player form's plain Health does not answer it.
TEST_F(DroidFixture, PlayerFormIgnoresTheLaunchersDroidMessage) {
    GameObject* form = Create("Form");
    auto* h = form->AddComponent<Health>();
    h->useMaterial = true;
    form->SendMessage("ApplyDamage", Value::Record(DamageInfo(DamageType::Bullet, 100.0f)));
    EXPECT_FLOAT_EQ(h->health, 100.0f);
    EXPECT_FALSE(h->flashing());
}

}  // namespace
}  // namespace titan::test
