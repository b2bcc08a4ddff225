#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

class GameObject;
class Scene;
class ThirdPersonCamera;
class Transform;

// The player's robot form as an object template: model and skin, the DroidDetector, head and
// PlayerSphare volumes, four firearms and a melee blade in their slots, fists for bare hands,
// motor, grenades, health and a navigation obstacle. Its origin is at its feet. Spawn adds what lives beside
// it in a scene: the robotCam rig, the HUD crosshair and minimap, and the switched-off scorpion form and
// transformation bodies.
class PlayerRobotTemplate {
public:
    static constexpr const char* kName = "Robot Player";
    static constexpr const char* kBulletTemplate = "Robot Bullet";
    static constexpr const char* kRocketTemplate = "Robot Rocket";
    static constexpr const char* kBlastTemplate = "Robot Blast";
    static constexpr const char* kSwingSound = "robotSwing";
    static constexpr int kLayer = 10;  // the layer that collects pickups
    // The robot stands one and a half times the menu model's size: three soldiers tall.
    static constexpr float kModelScale = 1.5f;
    static constexpr float kHeight = 3.6f * kModelScale;

    // Registers the robot and its projectile templates (again after ObjectTemplates::Clear).
    static void Register();
    // Builds the robot at a place, named "Robot Player", with its camera rig and HUD; the
    // skin index follows RobotModel (out of range reads as 0).
    static GameObject* Spawn(Scene& scene, const Vector3& position, const Quaternion& rotation, int skin = 0);

    static GameObject* Build(Scene& scene, Transform* parent, int skin);
    // Sets an orbit camera over the robot's shoulder: the player camera of every scene that has
    // the robot.
    static void RigOrbit(ThirdPersonCamera& orbit, Transform* robot);
};

}  // namespace titan
