/*
 * Checks how GameManager changes the player between the robot and the scorpion form, and what is
 * shown and controllable on the way. The fixture builds a small level with both forms; tests call
 * Transformation(0) for the scorpion or Transformation(1) for the robot, then step frames around
 * the one-second mark. State() turns the scene into one line of names, so a test compares the
 * whole picture at once. The frame counts rest on 60 frames to a second of scaled time: 59 frames
 * fall just short of the second, 61 are past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/ShakeObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "frontend/SelectionRecord.h"
#include "kits/camera/SmoothFollow.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "play/FormSwitchKey.h"
#include "play/GameManager.h"
#include "play/Tuning.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

// The two forms, their transformation bodies, the control sets and the player camera, wired to a
// level controller the way the level scene wires them.
class FormSwitchTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ClassWideReset::ResetAll();
        Prefs::Reset();
        SelectionRecord::modeNumber = 1;
        {
            Engine::BuildScope scope(*engine);
            GameObject* controller = Create("Level");
            controller->AddComponent<AudioSource>();
            ui = controller->AddComponent<UIManager>();
            gm = controller->AddComponent<GameManager>();
            robot = Create("Robot Player");
            robot->transform()->SetPosition({10, 0, 0});
            croc = Hidden("Scorpion Player");
            // The two forms start at different places, so a later position check can tell a form
            // that was moved from one that stayed where it was.
            croc->transform()->SetPosition({50, 0, 50});
            gm->PlayerRobot = Ref<GameObject>(robot);
            gm->crocPlayer = Ref<GameObject>(croc);
            gm->transformAnim = Ref<GameObject>(Hidden("transformAnim"));
            gm->transformAnim1 = Ref<GameObject>(Hidden("transformAnim1"));
            gm->robotControl = Ref<GameObject>(Create("robotControl"));
            gm->scorpianControl = Ref<GameObject>(Hidden("scorpianControl"));
            gm->joyStick = Ref<GameObject>(Create("joyStick"));
            gm->transformAudio = {"toScorpion", "toRobot"};
            ui->pullCrossHair = Ref<GameObject>(Create("pullCrossHair"));
            GameObject* cam = Create("robotCam");
            cam->AddComponent<ThirdPersonCamera>()->lockMouse = false;
            cam->AddComponent<SmoothFollow>()->SetEnabled(false);
            cam->AddComponent<ShakeObject>()->SetEnabled(false);
            gm->robotCam = Ref<GameObject>(cam);
        }
        Frames(1);
        // Set after the first frame, so this value stands whatever the components assigned while
        // starting.
        gm->activePlayer = Ref<GameObject>(robot);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The resets follow the base teardown, so static state written while the scene goes down
        // is wiped too and does not reach the next test.
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        Prefs::Reset();
    }
    GameObject* Hidden(const std::string& name) {
        GameObject* o = Create(name);
        o->SetActive(false);
        return o;
    }

    // Which of the pieces are switched on, as one line that a failure prints whole.
    std::string State() const {
        std::string s;
        auto on = [&](const char* name, const Ref<GameObject>& o) {
            // An unset reference counts as off, the same as an inactive object.
            if (o && o->activeSelf()) s += std::string(s.empty() ? "" : " ") + name;
        };
        on("robot", gm->PlayerRobot);
        on("scorpion", gm->crocPlayer);
        on("body", gm->transformAnim);
        on("body1", gm->transformAnim1);
        on("robotControl", gm->robotControl);
        on("scorpianControl", gm->scorpianControl);
        on("joyStick", gm->joyStick);
        on("crossHair", ui->pullCrossHair);
        if (gm->isTransforming) s += " switching";
        return s;
    }
    Component* Cam(const char* type) const { return gm->robotCam->GetComponent(std::string_view(type)); }

    InputSystem input;  // outlives the engine, which keeps a reference
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    GameObject* robot = nullptr;
    GameObject* croc = nullptr;
};

TEST_F(FormSwitchTest, ConversionTakesOneSecondOfGameTimeEachWay) {
    gm->Transformation(0);
    EXPECT_EQ(State(), "body switching");
    EXPECT_EQ(gm->player_num, 0);
    Frames(59);  // 0.98 s
    EXPECT_EQ(State(), "body switching");
    Frames(2);
    EXPECT_EQ(State(), "scorpion scorpianControl joyStick");
    EXPECT_EQ(croc->transform()->position(), Vector3(10, 0, 0));
    EXPECT_TRUE(Cam("SmoothFollow")->enabled());
    EXPECT_TRUE(Cam("ShakeObject")->enabled());
    EXPECT_FALSE(Cam("ThirdPersonCamera")->enabled());

    // Moves the scorpion away from (10, 0, 0), so the robot ends at (20, 0, 5) by taking over the
    // scorpion's place, not by reappearing where it stood before.
    croc->transform()->SetPosition({20, 0, 5});
    gm->Transformation(1);
    // The cross-hair is back as soon as the return to the robot begins, whereas the joystick and
    // the robot's controls wait for its end.
    EXPECT_EQ(State(), "body1 crossHair switching");
    Frames(59);
    EXPECT_EQ(State(), "body1 crossHair switching");
    Frames(2);
    EXPECT_EQ(State(), "robot robotControl joyStick crossHair");
    EXPECT_EQ(robot->transform()->position(), Vector3(20, 0, 5));
    EXPECT_FALSE(Cam("SmoothFollow")->enabled());
    EXPECT_FALSE(Cam("ShakeObject")->enabled());
    EXPECT_TRUE(Cam("ThirdPersonCamera")->enabled());
}

// activePlayer changes at the start of the switch, but the coming form is still hidden and keeps
// its old position until the switch ends. Code that aims at activePlayer therefore aims at (50, 0,
// 50) after 30 frames and at (10, 0, 0) after 61.
TEST_F(FormSwitchTest, EnemiesAimAtTheComingFormWhereItWasLeft) {
    gm->Transformation(0);
    Frames(30);
    ASSERT_EQ(gm->activePlayer.get(), croc);
    EXPECT_FALSE(croc->activeSelf());
    EXPECT_EQ(gm->activePlayer->transform()->position(), Vector3(50, 0, 50));
    EXPECT_TRUE(gm->isTransforming);
    Frames(31);
    EXPECT_EQ(gm->activePlayer.get(), croc);
    EXPECT_EQ(gm->activePlayer->transform()->position(), Vector3(10, 0, 0));
}

TEST_F(FormSwitchTest, PauseHoldsTheConversion) {
    gm->Transformation(0);
    Frames(30);
    Time::SetTimeScale(0.0f);
    // Five seconds at time scale 0 add nothing to the conversion: 30 frames before and 29 after
    // make 59, still short of the second.
    Seconds(5.0f);
    EXPECT_EQ(State(), "body switching");
    Time::SetTimeScale(1.0f);
    Frames(29);
    EXPECT_EQ(State(), "body switching");
    Frames(2);
    EXPECT_EQ(State(), "scorpion scorpianControl joyStick");
}

TEST_F(FormSwitchTest, APressDuringASwitchOrAnUnknownFormChangesNothing) {
    gm->Transformation(2);
    gm->Transformation(-1);
    EXPECT_EQ(State(), "robot robotControl joyStick crossHair");
    gm->Transformation(0);
    Frames(10);
    gm->Transformation(1);
    gm->Transformation(0);
    EXPECT_EQ(gm->player_num, 0);
    // 10 + 55 frames pass the second counted from the first press. Had a later press restarted it,
    // 55 frames, about 0.92 s, would still show the switch.
    Frames(55);
    EXPECT_EQ(State(), "scorpion scorpianControl joyStick");
}

TEST_F(FormSwitchTest, ADefeatDuringASwitchBringsNoFormOrControlsBack) {
    gm->Transformation(0);
    Frames(30);
    gm->ReducePlayerHealth(Tuning::Get().vitality.fullHealth);
    // With the 30 frames before the hit this makes 61, past the point where the scorpion would
    // have appeared. The empty line also says that isTransforming is cleared.
    Frames(31);
    EXPECT_EQ(State(), "");
}

// C presses whichever FORM button shows, and none while the game stands.
TEST_F(FormSwitchTest, TheKeyPressesTheFormButtonInSight) {
    engine->AddSystem(input);
    auto* key = Create("Keys")->AddComponent<FormSwitchKey>();
    // Each button sits under its control set, so the set being on or off decides which button
    // shows. During a switch both sets are off and neither does.
    for (const auto& [set, target] : {std::pair{gm->robotControl, 0}, std::pair{gm->scorpianControl, 1}}) {
        auto* button = Create("Transformationbtn", set.get())->AddComponent<Button>();
        button->AddCall(gm, "Transformation", target);
        key->buttons.emplace_back(button);
    }
    // One frame down and one frame up, so the next tap is a fresh press and not a held key.
    auto tap = [&] {
        Input::SetKey("C", true);
        Frames(1);
        Input::SetKey("C", false);
        Frames(1);
    };
    Time::SetTimeScale(0.0f);
    tap();
    EXPECT_FALSE(gm->isTransforming);
    Time::SetTimeScale(1.0f);
    tap();
    EXPECT_EQ(State(), "body switching");
    // Past the one-second switch, so the scorpion's controls and their button show for the next
    // tap.
    Seconds(1.1f);
    tap();
    EXPECT_EQ(gm->player_num, 1);
    EXPECT_EQ(State(), "body1 crossHair switching");
    // Key state is static and would otherwise carry over to later tests.
    Input::Reset();
}

// No frame is stepped: form, controls and camera change within the call. Unlike Transformation(0),
// this path shows no transformation body and leaves the cross-hair on.
TEST_F(FormSwitchTest, ScorpionAtOnceForModeThreeLevels) {
    gm->PlayerActiveformode3();
    EXPECT_EQ(State(), "scorpion scorpianControl joyStick crossHair");
    EXPECT_EQ(gm->activePlayer.get(), croc);
    EXPECT_TRUE(Cam("SmoothFollow")->enabled());
    EXPECT_FALSE(Cam("ThirdPersonCamera")->enabled());
}

}  // namespace
}  // namespace titan
