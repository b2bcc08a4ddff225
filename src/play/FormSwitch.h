#pragma once

namespace titan {

class GameManager;
class GameObject;

// The parts of a form switch that reach into other classes' components: the player camera's two
// set-ups, the transformation body's animation and the Creeper health carried across.
class FormSwitch {
public:
    static constexpr const char* kPullCar = "PullCarScript";
    static constexpr const char* kHealth = "Health";
    static constexpr const char* kRobotBar = "HealthBarCreeper";
    static constexpr const char* kScorpionBar = "HealthBarCreeperScorpio";

    // Robot: third-person camera (with its mouse lock), crosshair and car pull on, smooth follow
    // and shake off. Scorpion: the exact reverse.
    static void CameraSetUp(GameObject& camera, bool robot);
    // Switches the body on and plays its folding from the start.
    static void PlayBody(GameObject& body);
    // Creeper mode: the coming form's bar and health take the leaving form's health. A form
    // without its health component yet is skipped.
    static void CarryCreeperHealth(GameManager& gm, bool toScorpion);
};

}  // namespace titan
