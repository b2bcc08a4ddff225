/*
 * Presses the robot's weapon and grenade buttons by direct calls and checks what reaches the
 * inventory, the gun sounds, the damage dispatch and the grenade offer. Robot must run before
 * input_ is used, since it sets that pointer. The grenade tests extend the same fixture with a
 * counter text, an offer screen and its ad handler, wired together by hand. Class-wide state,
 * advertising and the time scale can outlive one test, so teardown puts them back.
 */
#include "combat/PlayerWeaponInput.h"

#include <gtest/gtest.h>

#include "combat/DispatchReceivers.h"
#include "combat/GrenadeHandlerScript.h"
#include "combat/GunsClipSoundManagerPlayer.h"
#include "combat/RewardedAdsHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/services/Advertising.h"
#include "engine/services/ServicesSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/DataHolderScript.h"
#include "kits/KitFixture.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/Projectile.h"
#include "kits/shooter/ShooterInput.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan::test {
namespace {

class PlayerWeaponInputTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        ClassWideReset::ResetAll();
        Advertising::Reset();
        engine->AddSystem(services);
    }
    void TearDown() override {
        KitFixture::TearDown();
        ClassWideReset::ResetAll();
        Advertising::Reset();
        // An open grenade offer holds the time scale at 0, and a test may end with it still open,
        // as the first grenade test does; the next test needs time running.
        Time::SetTimeScale(1.0f);
    }

    // A robot with three firearms in slots 1 to 3, a grenade hand and the game's input.
    GameObject* Robot() {
        // The guns get their slots and rounds before EndBuild, so the inventory and the input wake
        // on a complete robot.
        engine->BeginBuild();
        GameObject* robot = Create("Robot Player");
        auto* inventory = robot->AddComponent<WeaponInventory>();
        for (int slot = 1; slot <= 3; ++slot) {
            GameObject* g = Create("Gun" + std::to_string(slot), robot);
            auto* gun = g->AddComponent<Gun>();
            gun->slot = slot;
            // This rate lets the gun fire on every frame at 60 frames a second, and 1000 rounds
            // far outlast the longest burst here, about 123 shots in 2.05 s.
            gun->fireRate = 60.0f;
            gun->magazineSize = gun->rounds = 1000;
            inventory->Add(gun);
        }
        robot->AddComponent<GrenadeThrower>();
        robot->AddComponent<ShooterInput>();
        input_ = robot->AddComponent<PlayerWeaponInput>();
        engine->EndBuild();
        Frames(1);
        return robot;
    }

    ServicesSystem services;
    PlayerWeaponInput* input_ = nullptr;
};

TEST_F(PlayerWeaponInputTest, SwitchButtonStepsThroughTheOwnedWeaponsAndWraps) {
    GameObject* holder = Create("DataHolder");
    holder->AddComponent<DataHolderScript>();
    ASSERT_TRUE(DataHolderScript::Instance);
    DataHolderScript::Instance->weaonHolder = {0, 1, 3};
    GameObject* robot = Robot();
    auto* inventory = robot->GetComponent<WeaponInventory>();

    struct Step {
        int slot;
        bool isWepeapon;
        int temp;
    };
    // temp is the position in the owned list {0, 1, 3}, not the slot: position 2 gives slot 3. It
    // moves only on a press that brings something out, so a full round takes six presses, two for
    // each entry, and the seventh repeats the first.
    const Step kPresses[] = {
        {1, true, 1},   // brings out slot 1
        {0, false, 1},  // puts it away
        {3, true, 2},   // brings out slot 3
        {0, false, 2},  // puts it away
        {0, true, 0},   // past the list's end: bare hands, counted as out
        {0, false, 0},  // put away
        {1, true, 1},   // and round again
    };
    int press = 0;
    for (const Step& s : kPresses) {
        SCOPED_TRACE("press " + std::to_string(++press));
        input_->SwitchWeapon();
        Frames(1);
        EXPECT_EQ(inventory->currentSlot(), s.slot);
        EXPECT_EQ(input_->isWepeapon, s.isWepeapon);
        EXPECT_EQ(input_->temp, s.temp);
    }
}

TEST_F(PlayerWeaponInputTest, OwnedWeaponAboveTheFirearmSlotsEquipsNothing) {
    GameObject* holder = Create("DataHolder");
    holder->AddComponent<DataHolderScript>();
    DataHolderScript::Instance->weaonHolder = {0, 4};
    GameObject* robot = Robot();
    auto* inventory = robot->GetComponent<WeaponInventory>();
    inventory->EquipSlot(2);
    // The press steps to position 1 and counter takes the 4 found there, but the inventory keeps
    // slot 2 and isWepeapon stays false, so counter alone does not tell what is in hand.
    input_->SwitchWeapon();
    EXPECT_EQ(inventory->currentSlot(), 2);
    EXPECT_FALSE(input_->isWepeapon);
    EXPECT_EQ(input_->counter, 4);
    input_->weaponSwither(7);
    EXPECT_EQ(inventory->currentSlot(), 2) << "only 0 to 3 are equipped by number";
}

TEST_F(PlayerWeaponInputTest, MeleeSwitchTogglesSlotSevenAndPutsTheGrenadeBack) {
    GameObject* robot = Robot();
    GameObject* blade = Create("Blade", robot);
    auto* melee = blade->AddComponent<Gun>();
    melee->slot = WeaponInventory::kMeleeSlot;
    auto* inventory = robot->GetComponent<WeaponInventory>();
    inventory->Add(melee);
    auto* thrower = robot->GetComponent<GrenadeThrower>();
    // The grenade is taken straight from the thrower, without GrenadePressed on the input; the
    // melee switch must put it back all the same.
    thrower->TakeGrenade();
    input_->meleeSwitcher();
    EXPECT_EQ(inventory->currentSlot(), WeaponInventory::kMeleeSlot);
    EXPECT_FALSE(thrower->holding());
    input_->meleeSwitcher();
    EXPECT_EQ(inventory->currentSlot(), WeaponInventory::kBareHands);
    EXPECT_FALSE(input_->isMelee);
}

TEST_F(PlayerWeaponInputTest, HeldFastGunSoundsAtMostEveryTwoRates) {
    AudioSystem audio;
    audio.Start(false);
    AudioClips::Register(AudioClip::Tone("gunshot", 440.0f, 0.05f));
    GameObject* robot = Robot();
    GameObject* manager = Create("GunSounds");
    auto* sounds = manager->AddComponent<GunsClipSoundManagerPlayer>();
    sounds->sound = manager->AddComponent<AudioSource>();
    sounds->gunSound = "gunshot";
    ASSERT_EQ(GunsClipSoundManagerPlayer::instance.get(), sounds);
    AudioSystem::ClearPlayLog();

    robot->GetComponent<WeaponInventory>()->EquipSlot(1);
    Gun* gun = robot->GetComponent<WeaponInventory>()->currentWeapon()->GetComponent<Gun>();
    std::vector<float> soundTimes;
    int rounds = 0;
    size_t logged = 0;
    while (Time::time() < 2.05f) {
        rounds += gun->TryFire() ? 1 : 0;
        // A longer log than at the last look means a sound has played since. Several entries added
        // between two looks count as one sound time.
        if (AudioSystem::PlayLog().size() > logged) {
            logged = AudioSystem::PlayLog().size();
            soundTimes.push_back(Time::time());
        }
        Frames(1);
    }
    EXPECT_GT(rounds, 100) << "the gun itself fires every frame";
    // Gaps of 0.4 s fit at most six sounds into 2.05 s, near 0, 0.4, 0.8, 1.2, 1.6 and 2.0. Frames
    // that come late push the later ones back, so fewer also pass. The lower bound is asserted
    // because soundTimes[1] is read below.
    ASSERT_GE(soundTimes.size(), 4u);
    EXPECT_LE(soundTimes.size(), 6u);
    for (size_t i = 1; i < soundTimes.size(); ++i)
        EXPECT_GE(soundTimes[i] - soundTimes[i - 1], 0.4f - 1e-3f) << "sound " << i;
    // The gate may open between two frames, so the next sound can come one frame late: 0.4 +
    // 0.0167 + 0.001 allows about 0.418 s.
    EXPECT_LT(soundTimes[1] - soundTimes[0], 0.4f + 1.0f / 60.0f + 1e-3f) << "the gate opens again";
}

TEST_F(PlayerWeaponInputTest, ProjectileShotAddsItsOwnDamageAtTheMomentOfFiring) {
    DamageDispatch::receivers = DispatchLog::StandIns();
    DispatchLog::calls.clear();
    ObjectTemplates::Register("Tracer",
                              [](Scene& s, Transform* parent) { return s.CreateObject("Tracer", parent); });
    GameObject* robot = Robot();
    GameObject* target = Box("Target", {0, 0, 20}, {4, 4, 1});
    target->SetTag("Untagged");  // no tag is tested for these
    target->AddComponent<StandInBlast>();
    target->AddComponent<StandInBlast2>();
    target->AddComponent<StandInCivilian>();
    target->AddComponent<StandInRobot>();
    Frames(2);
    auto* inventory = robot->GetComponent<WeaponInventory>();
    inventory->EquipSlot(1);
    auto* gun = dynamic_cast<Gun*>(inventory->currentWeapon());
    ASSERT_NE(gun, nullptr);
    gun->projectileTemplate = "Tracer";
    // At 1 m/s the tracer needs nearly 20 s to reach the target, so calls logged right after
    // TryFire come from the shot and not from an arrival.
    gun->projectileSpeed = 1.0f;  // far from arriving
    ASSERT_TRUE(gun->TryFire());
    // Comparing whole vectors checks the order of the calls as well as their amounts. Only the two
    // blast receivers are handed the struck object, so the other entries end in an empty name.
    const std::vector<DispatchCall> expected = {{"blast", "Target", 10.0f, "Target"},
                                                {"blast2", "Target", 10.0f, "Target"},
                                                {"civilian", "Target", 30.0f, ""},
                                                {"robot", "Target", 10.0f, ""}};
    EXPECT_EQ(DispatchLog::calls, expected);

    DispatchLog::calls.clear();
    gun->projectileTemplate.clear();  // an instant hit carries no extras
    // Ten frames are well past the gun's wait between shots, so the second TryFire is not refused
    // for coming too soon.
    Frames(10);
    ASSERT_TRUE(gun->TryFire());
    EXPECT_TRUE(DispatchLog::calls.empty());
    DamageDispatch::receivers = {};
}

class GrenadeOfferTest : public PlayerWeaponInputTest {
protected:
    void SetUp() override {
        PlayerWeaponInputTest::SetUp();
        engine->BeginBuild();
        GameObject* hud = Create("GrenadeHud");
        counterText_ = Create("Count", hud)->AddComponent<Text>();
        handler_ = hud->AddComponent<GrenadeHandlerScript>();
        offer_ = Create("RewardedGrenade");
        // The offer is closed before its ad handler is added, so the first opening a test sees is
        // the one caused by its own button press.
        offer_->SetActive(false);
        ads_ = offer_->AddComponent<RewardedAdsHandler>();
        ads_->rewardGrenadeScreen = offer_;
        ads_->btnRewardAd = Create("Watch", offer_)->AddComponent<Button>();
        ads_->alertText = Create("Alert", offer_);
        handler_->grenadeCounterText = counterText_;
        handler_->rewardedVideoScreen = offer_;
        engine->EndBuild();
        // Robot opens a build of its own, so it comes after EndBuild; the counter and the offer
        // are then in place when the robot's input wakes.
        robot_ = Robot();
    }

    Text* counterText_ = nullptr;
    GrenadeHandlerScript* handler_ = nullptr;
    GameObject* offer_ = nullptr;
    RewardedAdsHandler* ads_ = nullptr;
    GameObject* robot_ = nullptr;
};

TEST_F(GrenadeOfferTest, ThrowTakesOneAndAtZeroTheButtonOpensTheOffer) {
    auto* thrower = robot_->GetComponent<GrenadeThrower>();
    EXPECT_EQ(counterText_->text, "2");
    for (int left = 1; left >= 0; --left) {
        if (!input_->grenadeMode) input_->GrenadePressed();
        ASSERT_TRUE(thrower->holding());
        EXPECT_TRUE(thrower->ThrowGrenade());
        EXPECT_EQ(handler_->grenadeCount, left);
        EXPECT_EQ(counterText_->text, std::to_string(left));
        // Grenade mode stays on after a throw, so a press is needed to leave it before the next
        // round can take a grenade. After the last throw that press is left out, and the one below
        // the loop is the first to meet a count of 0.
        if (left > 0) {
            input_->GrenadePressed();  // grenade mode off again
            EXPECT_FALSE(input_->grenadeMode);
        }
    }
    input_->GrenadePressed();
    EXPECT_FALSE(thrower->holding()) << "no grenade is taken at 0";
    EXPECT_TRUE(offer_->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still while the offer is up";
}

TEST_F(GrenadeOfferTest, WatchedVideoAddsTwoAndClosesClosingEarlyAddsNothing) {
    handler_->grenadeCount = 0;
    // The count was set directly as a field, so the text is brought into line by a separate call.
    handler_->ShowCount();

    // Closed before the end: nothing is given, the offer stays until closed by hand.
    input_->GrenadePressed();
    ASSERT_TRUE(offer_->activeSelf());
    EXPECT_TRUE(ads_->btnRewardAd->interactable);
    EXPECT_FALSE(ads_->alertText->activeSelf());
    ads_->OnRewardedVideoClick();
    ASSERT_TRUE(Advertising::IsRewardedVideoShowing());
    Frames(30);
    Advertising::CloseRewardedVideo();
    // The long wait gives a reward that arrives late time to show up; the count must still be 0
    // after it.
    Frames(400);
    EXPECT_EQ(handler_->grenadeCount, 0);
    EXPECT_TRUE(offer_->activeSelf());
    // Closing by SetActive alone must restart time: the scale is read at once, with no frame in
    // between.
    offer_->SetActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Watched to the end.
    input_->GrenadePressed();
    ads_->OnRewardedVideoClick();
    int frames = 0;
    // The cap of 600 frames, ten seconds at 60 frames a second, makes a video that never ends fail
    // the checks below rather than hang the test. The offer holds the time scale at 0 meanwhile,
    // so the video cannot be timed by scaled time.
    while (Advertising::IsRewardedVideoShowing() && frames++ < 600)
        Frames(1);
    Frames(1);
    EXPECT_EQ(handler_->grenadeCount, 2);
    EXPECT_EQ(counterText_->text, "2");
    EXPECT_FALSE(offer_->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    input_->GrenadePressed();
    EXPECT_TRUE(robot_->GetComponent<GrenadeThrower>()->holding());
}

TEST_F(GrenadeOfferTest, WithNoVideoTheWatchButtonIsOffAndTheAlertShows) {
    // Availability has to be set before the press, because the button and the alert are checked
    // straight after the offer opens.
    Advertising::SetAvailable(false);
    handler_->grenadeCount = 0;
    handler_->ShowCount();
    input_->GrenadePressed();
    EXPECT_FALSE(ads_->btnRewardAd->interactable);
    EXPECT_TRUE(ads_->alertText->activeSelf());
    offer_->SetActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace titan::test
