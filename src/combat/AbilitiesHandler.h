#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace titan {

class Animator;
class LineRenderer;
class Rigidbody;

// The scorpion's swing move, a leap played by the animator's "Swinging" state (key P or its HUD
// button), and a rope line drawn between two points.
class AbilitiesHandler : public Component {
    TITAN_COMPONENT(AbilitiesHandler, Component)

public:
    static void Bind(ClassBinder<AbilitiesHandler>& b);

    static constexpr const char* kSwingState = "Swinging";
    static constexpr const char* kSwingKey = "P";
    static constexpr float kLeapUp = 8.0f;  // metres per second in the player's own axes
    static constexpr float kLeapForward = 16.0f;
    static constexpr float kRopeStartWidth = 0.1f;
    static constexpr float kRopeEndWidth = 0.25f;
    static constexpr float kRopeDelay = 0.2f;

    Ref<GameObject> Player;
    Ref<Animator> anim;
    Ref<Rigidbody> rigidbody;
    float defaultSwingTime = 0.8f;
    float swingTime = 0.0f;
    Ref<LineRenderer> lineOne;
    bool isSwingFalse = false;  // the move never gives the collider and physics back

    void playerSwingFunction();
    void SwingFunction();
    void noSwing();
    void HideRope(Transform* from, Transform* to);
    void hideLine();
    Sequence firelaserDelay(Ref<Transform> from, Ref<Transform> to);

    void Start() override;
    void Update() override;
    // The landing's root motion goes through the character controller, so the ground stops it.
    void OnAnimatorMove() override;

private:
    void SetCollider(bool on);
};

}  // namespace titan
