#include "app/GameSystems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/ServicesSystem.h"
#include "engine/services/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace titan {
namespace {
GameSystems* gCurrent = nullptr;
}

GameSystems* GameSystems::Current() {
    return gCurrent;
}

GameSystems::GameSystems(bool withAudioDevice)
    : input_(std::make_unique<InputSystem>()),
      physics_(std::make_unique<PhysicsSystem>()),
      audio_(std::make_unique<AudioSystem>()),
      tweens_(std::make_unique<TweenSystem>()),
      services_(std::make_unique<ServicesSystem>()),
      ui_(std::make_unique<UiSystem>()) {
    audio_->Start(withAudioDevice);
    gCurrent = this;
}

GameSystems::~GameSystems() {
    if (gCurrent == this) gCurrent = nullptr;
}

// The order is the order of the frame's hooks: input first, physics in the fixed step, then
// navigation and animation after the updates, sound, tweens and the platform services (advert
// countdowns, due reminders), and the interface last.
void GameSystems::Attach(Engine& engine) {
    engine.AddSystem(*input_);
    engine.AddSystem(*physics_);
    NavigationSystem::Install(engine);
    AnimationSystem::Install(engine);
    engine.AddSystem(*audio_);
    engine.AddSystem(*tweens_);
    engine.AddSystem(*services_);
    engine.AddSystem(*ui_);
    // Scene loads, pauses and quitting are when saved progress is made durable.
    engine.safePoint.Subscribe([] { Prefs::Store().Sync(); });
}

}  // namespace titan
