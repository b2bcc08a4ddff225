#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace titan {

class GameManager;

// The mission briefing of Career levels 1 to 10: the statement typed out while the game stands,
// its OK, and the power panel shown the first time a level is confirmed.
class CareerIntro {
public:
    // Stops the game, types the statement a character at a time with its sound, then shows OK.
    static Sequence TypeMission(Ref<GameManager> gm, std::string statement);
    // The mission's OK: the game runs, the briefing goes and the level's wave spawner (levels 4
    // and 10 have none) comes on.
    static void Confirm(GameManager& gm);
    // The power panel of the level, once: the stored power key marks it seen.
    static void UnlockPowerPanel(GameManager& gm);
};

}  // namespace titan
