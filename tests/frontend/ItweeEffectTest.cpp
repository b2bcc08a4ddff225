/*
 * Runs the pop-up effects in a live engine and checks what is left on the transforms, in the tween
 * count and in the play log. Each test builds a hidden object, fills in the effect's public
 * fields, and only then activates it, since activation is what starts the tweens and the sound.
 * Simulated seconds or frames then pass before anything is read. The time scale, the tweens and
 * the play log are shared static state, so the fixture resets them around the tests.
 */
#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/TweenSystem.h"
#include "engine/services/Tweens.h"
#include "frontend/ItweeEffectGenerator.h"
#include "frontend/ItweeEffectGenerator1.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class ItweeEffectTest : public EngineFixture {
protected:
    // The base set-up comes first because it provides the engine that the tween system is added to
    // on the last line.
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::Reset();
        AudioSystem::ClearPlayLog();
        Time::SetTimeScale(1.0f);
        engine->AddSystem(tweens);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Tweens::Reset();
        EngineFixture::TearDown();
    }
    // A hidden pop-up with an effect and its whoosh, set up as content would before showing it.
    template <class E>
    E* Popup(const char* name) {
        // The object is switched off before the effect is added, so a test can still set fields
        // without the effect having started.
        GameObject* o = Create(name);
        o->SetActive(false);
        auto* sound = o->AddComponent<AudioSource>();
        // With playOnAwake off, a whoosh in the play log can only come from the effect.
        sound->playOnAwake = false;
        sound->clip = AudioClip::Tone("whoosh", 500.0f, 0.05f);
        return o->AddComponent<E>();
    }
    static bool Whooshed() { return AudioSystem::WasPlayed("whoosh"); }

    TweenSystem tweens;
};

TEST_F(ItweeEffectTest, NoSlotsStartNothingAndStaySilent) {
    auto* fx = Popup<ItweeEffectGenerator>("Quiet");
    fx->gameObject()->SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_FALSE(Whooshed());
}

TEST_F(ItweeEffectTest, FirstSlotRunsWhileTheGameIsStoppedAndLaterSlotsWait) {
    auto* fx = Popup<ItweeEffectGenerator>("PausePanel");
    fx->effectType1 = ItweeEffectGenerator::kScale;
    fx->effectType2 = ItweeEffectGenerator::kRotate;
    fx->scaleVector_x = fx->scaleVector_y = fx->scaleVector_z = 2.0f;
    fx->angle = "z";
    fx->angleRotaion = 90.0f;
    fx->time_ = 0.5f;
    fx->delay = 0.25f;
    Time::SetTimeScale(0.0f);
    fx->gameObject()->SetActive(true);
    Seconds(0.1f);
    EXPECT_FALSE(Whooshed());  // the sound waits for the delay too
    // 1.1 s have now passed, beyond the 0.25 s delay plus the 0.5 s tween, so the scale must be
    // final although the time scale is still 0.
    Seconds(1.0f);
    ExpectNear(fx->transform()->localScale(), Vector3(2.0f));
    EXPECT_TRUE(Whooshed());
    ExpectNear(fx->transform()->localEulerAngles(), Vector3(0.0f));  // rotation is on game time

    Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(fx->transform()->localEulerAngles().z, 90.0f, 0.1f);
}

TEST_F(ItweeEffectTest, TargetAndMoveEndWhereTheFieldsSay) {
    GameObject* banner = Create("Banner");
    auto* fx = Popup<ItweeEffectGenerator>("Driver");
    fx->target = Ref<GameObject>(banner);
    fx->effectType3 = ItweeEffectGenerator::kMove;
    fx->movePosition_x = 4.0f;
    fx->movePosition_y = -2.0f;
    fx->time_ = 0.3f;
    fx->gameObject()->SetActive(true);
    Seconds(0.6f);
    ExpectNear(banner->transform()->position(), Vector3(4.0f, -2.0f, 0.0f));
    ExpectNear(fx->transform()->position(), Vector3(0.0f));
    EXPECT_FALSE(Whooshed());  // only the first slot sounds
}

TEST_F(ItweeEffectTest, PopupGrowsFromNothingEveryTimeItIsShown) {
    auto* fx = Popup<ItweeEffectGenerator1>("Reward");
    fx->effectType1 = ItweeEffectGenerator::kScale;
    fx->time_ = 0.4f;
    GameObject* o = fx->gameObject();
    o->transform()->SetLocalScale(Vector3(0.0f));  // as the scene first places it
    for (int showing = 0; showing < 2; ++showing) {
        o->SetActive(true);
        Frames(1);
        // One frame into a 0.4 s tween the scale must still be small; on the second showing this
        // proves the growth starts again from zero.
        EXPECT_LT(o->transform()->localScale().x, 0.5f) << "showing " << showing;
        Seconds(0.6f);
        ExpectNear(o->transform()->localScale(), Vector3(1.0f));
        o->SetActive(false);
        // Read without running a frame: hiding must put the scale back to zero at once.
        ExpectNear(o->transform()->localScale(), Vector3(0.0f));
    }
}

}  // namespace
}  // namespace titan::test
