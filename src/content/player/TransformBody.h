#pragma once

namespace titan {

class GameObject;
class Scene;

// The bodies shown during a form switch, animated in code: the robot bends forward at the hips,
// its arms reach ahead as claws and its legs rise behind as a tail while it shrinks away, and the
// scorpion grows out of it, unfolding its legs and curling its tail up. The other body plays the
// same second backwards. Both hold their last pose once done.
class TransformBody {
public:
    static constexpr const char* kToScorpion = "transformAnim";
    static constexpr const char* kToRobot = "transformAnim1";
    static constexpr float kSeconds = 1.0f;

    // Built switched off; `toScorpion` picks the direction of its one state, "Transform".
    static GameObject* Build(Scene& scene, const char* name, int skin, bool toScorpion);
};

}  // namespace titan
