#pragma once

#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Sequence.h"

namespace titan {

class GameObject;

// The loading sequence every menu shares: after an optional wait, load the target scene
// asynchronously and keep the handle where the menu's physics step can show its progress.
class SceneLoading {
public:
    // The menu shows its loading dialog before starting this. `handle` belongs to the menu
    // component that starts the sequence, which outlives it.
    static Sequence Load(std::string scene, float waitSeconds, bool realtime, AsyncOperation* handle);

    // Puts the load's progress on the filler's image; without one, writes "Async not loaded!".
    static void ShowProgress(const AsyncOperation& load, GameObject* filler);
};

}  // namespace titan
