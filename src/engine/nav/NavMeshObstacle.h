#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class NavMeshWorld;

// Something that moves by itself (the player, say) which the crowd's agents steer round and are
// pushed off, as they are off each other. It takes a place in its scene's crowd and is held at its
// object's position every step; the crowd never moves it.
class NavMeshObstacle : public Component {
    TITAN_COMPONENT(NavMeshObstacle, Component)

public:
    static void Bind(ClassBinder<NavMeshObstacle>& b);

    static constexpr float kRejoinDistance = 4.0f;  // a jump this long re-enters the crowd

    float radius = 1.0f;
    float height = 2.0f;
    int areaMask = -1;

    bool inCrowd() const { return crowdIndex_ >= 0; }

    // Called by the NavMeshWorld: before the crowd's steps (takes the object's place and speed),
    // and after each step (puts it back where the step may have pushed it).
    void JoinCrowd();
    void LeaveCrowd();
    void HoldInCrowd(float deltaTime);
    void Pin();

    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    Vector3 last_{0.0f};
    Vector3 place_{0.0f};
    Vector3 velocity_{0.0f};
    unsigned ref_ = 0;
};

}  // namespace titan
