#pragma once

namespace titan {

// The plain class-wide values that carry menu choices into the level scene. They outlive every
// scene and are never saved. The controllers bind them under their own class names
// (ModeSelection.modeNumber, GunSelection.checkfromgunselection); the controller references
// (LevelSelectionManager.instance and the like) live on those classes.
struct SelectionRecord {
    static inline int modeNumber = 0;             // 1 Career, 2 Creeper, 3 Scorpian
    static inline int checkfromgunselection = 0;  // 1: the menu opens on the robot panel

    static void Reset() {
        modeNumber = 0;
        checkfromgunselection = 0;
    }
};

}  // namespace titan
