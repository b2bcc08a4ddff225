#pragma once

#include "engine/core/Event.h"

namespace titan {

// Class-wide death events, each carrying the dying enemy's `id`. They live here rather than on the
// enemy classes so that the wave spawners can subscribe without knowing those classes; each enemy
// class exposes its event under its own name as a reference to one of these, e.g.
//     static inline Event<int>& enemyDeath = DeathEvents::enemyDeath;
class DeathEvents {
public:
    static Event<int> enemyDeath;        // Enemy_Controller.enemyDeath: a soldier died
    static Event<int> enemyDeath1;       // EnemyFireGrounded.enemyDeath1: a robot enemy died
    static Event<int> enemyDeathRobot2;  // EnemyFireGroundedRobot2.enemyDeath: nobody listens

    // Drops every subscriber; registered with ClassWideReset.
    static void Reset();
};

}  // namespace titan
