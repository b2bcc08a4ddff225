#pragma once

#include <functional>

#include "engine/core/EngineSystem.h"

union SDL_Event;
struct _SDL_GameController;

namespace titan {

// Feeds Input from SDL: keyboard, mouse and game controllers. Once per frame it advances Input and,
// when asked to poll (a window exists and nobody else pumps events), drains the SDL event queue,
// handing every event on to `forward` so the window and interface still see them.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnInput() override;

    // One SDL event into Input (keys, mouse, controllers). The window forwards its events here when
    // it pumps them itself.
    void HandleEvent(const SDL_Event& event);

    bool pollEvents = false;  // set by the windowed app when this system should pump SDL events
    std::function<void(const SDL_Event&)> forward;

    static constexpr float kStickDeadZone = 0.2f;

private:
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    _SDL_GameController* controller_ = nullptr;
    int controllerId_ = -1;
    bool ownsSubsystem_ = false;
    bool controllersTried_ = false;
};

}  // namespace titan
