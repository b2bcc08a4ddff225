/*
 * Checks that a health bar copies its target's health into its Value and fill on each frame, and
 * hides or shows itself as that health or the target comes and goes. The fixture builds a bar with
 * background, fill and label, and Target hangs a body with Health on it. Tests write to the bar or
 * the body, step one frame and read the result, since the bar catches up during the frame. The
 * hiding test runs once for each HideCase.
 */
#include <gtest/gtest.h>

#include "DroidFixture.h"
#include "actors/Health.h"
#include "actors/HealthBarCreeper.h"
#include "actors/HealthBarCreeperScorpio.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/WorldNames.h"

namespace titan::test {
namespace {

class BarFixture : public DroidFixture {
protected:
    // A bar with its background, fill and label below it.
    template <class Bar = HealthBarCreeper>
    Bar* MakeBar() {
        GameObject* o = Create("Bar");
        auto* bar = o->AddComponent<Bar>();
        GameObject* back = Create("Background", o);
        back->AddComponent<RectTransform>();
        // The fill hangs below this Background object, even in the case where the bar's own object
        // serves as BackgroundRect.
        GameObject* fill = Create("Fill", back);
        fill->AddComponent<RectTransform>();
        GameObject* name = Create("Name", o);
        bar->BackgroundRect = Ref<RectTransform>(back->GetComponent<RectTransform>());
        bar->FillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
        bar->Name = Ref<Text>(name->AddComponent<Text>());
        return bar;
    }
    Health* Target(HealthBarCreeper* bar, float health, float maxHealth) {
        GameObject* o = Create(std::string(WorldNames::kHealthforCreeper));
        auto* h = o->AddComponent<Health>();
        h->maxHealth = maxHealth;
        // Set directly, not through damage, so a body can start at 0 without going through a
        // death.
        h->health = health;
        bar->Target = Ref<GameObject>(o);
        return h;
    }
};

TEST_F(BarFixture, ShowsItsTargetWhateverWasWrittenDuringTheFrame) {
    auto* bar = MakeBar();
    Health* h = Target(bar, 40.0f, 80.0f);
    bar->Value = 0.9f;
    Frames(1);
    // 40 / 80 = 0.5 replaces the 0.9 written before the frame.
    EXPECT_FLOAT_EQ(bar->Value, 0.5f);
    EXPECT_FLOAT_EQ(bar->FillRect->anchorMax.x, 0.5f);
    // The damage path writes health / 100, which is wrong for a body of another maximum.
    Controllers();
    gm->iscreeperrobot = true;
    // The damage path finds the bar through this reference, so it must be set before OnDamage.
    gm->healthbarCreeper = Ref<GameObject>(bar->gameObject());
    h->OnDamage(DamageInfo(DamageType::Bullet, 40.0f));
    // A bullet of 40 costs a quarter of that, 10 health, so 30 is left and the damage path writes
    // 0.3. The next frame corrects it to 30 / 80 = 0.375.
    EXPECT_FLOAT_EQ(bar->Value, 0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value, 0.375f);
}

TEST_F(BarFixture, ScorpionBarFollowsItsTargetToo) {
    auto* bar = MakeBar<HealthBarCreeperScorpio>();
    Target(bar, 60.0f, 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value, 0.6f);
}

TEST_F(BarFixture, KeepsTheWrittenValueWhenTheTargetHasNoHealth) {
    auto* bar = MakeBar();
    bar->Target = Ref<GameObject>(Create("Plain"));
    bar->Value = 0.3f;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value, 0.3f);
    // With no Health to read, the bar still draws its fill from the Value it was given.
    EXPECT_FLOAT_EQ(bar->FillRect->anchorMax.x, 0.3f);
}

struct HideCase {
    const char* name;
    bool hideWhenDead;
    bool barOnBackground;  // the bar component sits on its own background
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const HideCase& c, std::ostream* os) {
    *os << c.name;
}

class BarHiding : public BarFixture, public ::testing::WithParamInterface<HideCase> {};

// At exactly zero the bar hides, and it shows again when health comes back.
TEST_P(BarHiding, HidesAtZeroAndShowsAgain) {
    const HideCase& c = GetParam();
    auto* bar = MakeBar();
    bar->HideWhenDead = c.hideWhenDead;
    // Here the background is the bar's own object. Switching that object off would stop the bar's
    // updates as well, and it could not come back when health returns.
    if (c.barOnBackground)
        bar->BackgroundRect = Ref<RectTransform>(bar->gameObject()->AddComponent<RectTransform>());
    auto* backImage = bar->BackgroundRect->gameObject()->AddComponent<Image>();
    Health* h = Target(bar, 0.0f, 100.0f);
    Frames(1);
    const bool hidden = c.hideWhenDead;
    EXPECT_EQ(bar->shown(), !hidden);
    EXPECT_EQ(bar->FillRect->gameObject()->activeInHierarchy(), !hidden);
    EXPECT_EQ(bar->Name->gameObject()->activeSelf(), !hidden);
    // False for a disabled component as well as for an inactive object, so one check fits both
    // layouts.
    EXPECT_EQ(backImage->isActiveAndEnabled(), !hidden);
    // Written without telling the bar, which must still be running while hidden to notice it.
    h->health = 10.0f;
    Frames(1);
    EXPECT_TRUE(bar->shown());
    EXPECT_TRUE(bar->FillRect->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bar->Name->gameObject()->activeSelf());
    EXPECT_TRUE(backImage->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(bar->FillRect->anchorMax.x, 0.1f);
}

// KeepShown is the counter case: health is zero there too, but nothing may disappear.
INSTANTIATE_TEST_SUITE_P(Cases, BarHiding,
                         ::testing::Values(HideCase{"HideWhenDead", true, false},
                                           HideCase{"KeepShown", false, false},
                                           HideCase{"BarOnItsBackground", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarFixture, HidesWithoutATargetWhenAsked) {
    auto* bar = MakeBar();
    bar->HideWhenNone = true;
    Frames(1);
    EXPECT_FALSE(bar->shown());
    // The target is given while the bar is hidden, so the bar has to keep looking for one in that
    // state.
    Target(bar, 50.0f, 100.0f);
    Frames(1);
    EXPECT_TRUE(bar->shown());
    EXPECT_FLOAT_EQ(bar->Value, 0.5f);
}

}  // namespace
}  // namespace titan::test
