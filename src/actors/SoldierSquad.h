#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// A level's soldiers as one group. The player's start point is drawn when the level starts, so on
// its first frame the squad moves, formation kept, to the city point that lies a short walk from
// wherever the player stands: the fight is found within seconds, not after a march across town.
// Soldiers take spots in the open, where the robot can reach them.
class SoldierSquad : public Component {
    TITAN_COMPONENT(SoldierSquad, Component)

public:
    static void Bind(ClassBinder<SoldierSquad>& b);

    static constexpr float kNearest = 30.0f;    // never closer than this to the player
    static constexpr float kPreferred = 45.0f;  // the distance looked for
    static constexpr float kSnapDistance = 8.0f;
    static constexpr float kWallClearance = 3.0f;  // room for the robot to walk up to a soldier
    static constexpr int kTurns = 8;

    std::vector<Ref<GameObject>> soldiers;
    std::vector<Vector3> offsets;  // each soldier's place about the squad's anchor
    std::vector<Vector3> anchors;  // the city points the squad may gather round
    Ref<Transform> player;         // the level's player; the level controller's one when unset
    bool deployed = false;

    // The anchor for a player at `from`: the one nearest the preferred distance that is not too
    // close; when every anchor is too close, the farthest. None when there are no anchors.
    static int ChooseAnchor(const std::vector<Vector3>& anchors, const Vector3& from);

    // A soldier's place round the anchor: its formation spot on the navigation mesh, or, when a
    // building stands too close there, the first clear spot at the same distance turned round.
    static Vector3 OpenSpot(const Vector3& anchor, const Vector3& offset);
    // A soldier at `at` turned toward the anchor, where the player is likely to come from;
    // `otherwise` when it stands on the anchor itself.
    static Quaternion FacingAnchor(const Vector3& anchor, const Vector3& at, const Quaternion& otherwise);

    // Moves the squad round anchor `index`; done by itself on the first frame.
    void Deploy(int index);
    void Update() override;
};

}  // namespace titan
