#pragma once

#include "engine/core/Component.h"

namespace titan {

class GameManager;
class Scene;
class UIManager;

// The level intro's content: the intro camera, the SKIP canvas and what starts the tour. Career
// levels 3 to 10 show the city from the intro camera's stations once their mission is confirmed
// (levels 1 and 2 go straight to the landing instructions); the first skip shows those.
class LevelIntro : public Component {
    TITAN_COMPONENT(LevelIntro, Component)

public:
    static void Bind(ClassBinder<LevelIntro>& b);

    static constexpr int kFirstLevel = 3;
    static constexpr int kLastLevel = 10;
    // When each station sequence starts after the tour begins (each runs 3 s a station).
    static constexpr float kSt2At = 6.0f;
    static constexpr float kSt3At = 15.0f;
    static constexpr float kSt4At = 21.0f;

    static bool Plays(int mode, int level);
    // The intro camera and the SKIP canvas for every level; the tour itself only where it plays,
    // started by the mission's OK.
    static void Build(Scene& scene, GameManager& gm, UIManager& ui, int mode, int level);

    // Intro on: the intro camera at the first station, the play camera, controls, enemies and
    // landing instructions off, SKIP shown; the station sequences follow one another.
    void Begin();
};

}  // namespace titan
