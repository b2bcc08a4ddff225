#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace titan {

class GameManager;

// The level intro's camera tour, over GameManager's intro camera and its CameraPositions: the
// station sequences and the switch back to play.
class IntroCamera {
public:
    // Instant cuts from station to station, kStationWait of game time apart; the sequence never
    // ends the intro itself.
    static Sequence Stations(Ref<GameManager> gm, std::vector<int> stations);
    // The intro camera to a station's place and facing; a missing station or camera is skipped.
    static void MoveTo(GameManager& gm, int station);
    // Intro off: the play camera, HUD and enemies back, the landing instructions only before the
    // first skip.
    static void Disable(GameManager& gm);
};

}  // namespace titan
