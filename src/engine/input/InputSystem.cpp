/*
 * Turns SDL events into named input. OnInput runs once per frame: it advances Input, tries to
 * start the controller subsystem the first time video is up or polling is on, then, if polling,
 * drains the queue through HandleEvent and the optional forward callback. HandleEvent keeps no key
 * or button state of its own; it writes straight to Input, tagging pad input as kGamepad. The
 * state held here is the one open controller and its instance id, by which pad events are
 * filtered.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace titan {
namespace {

// Maps a raw axis to -1..1 with a dead zone. With kStickDeadZone at 0.2, a deflection of 0.1 gives
// 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1.0 stays 1.0; copysign puts the direction back.
float StickValue(int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::fabs(v) < InputSystem::kStickDeadZone) return 0.0f;
    // Rescale past the dead zone so the stick still reaches full deflection smoothly.
    return std::copysign((std::fabs(v) - InputSystem::kStickDeadZone) / (1.0f - InputSystem::kStickDeadZone),
                         v);
}

// SDL numbers the middle button 2 and the right one 3, while Input wants 1 for right and 2 for
// middle, so the values cannot simply be shifted by one.
int MouseIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Zeroes just the kGamepad share of each axis and button HandleEvent can set from a pad, so a key
// still holding "Fire" keeps it down. A new pad mapping has to be added here too.
void ClearGamepad() {
    for (const char* axis : {"Horizontal", "Vertical", "RightStickX", "RightStickY"})
        Input::SetAxis(axis, 0.0f, Input::kGamepad);
    Input::SetButton("Fire", false, Input::kGamepad);
    Input::SetButton("Grenade", false, Input::kGamepad);
}

}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    // The controller is closed before its subsystem goes down, and the subsystem is quit only if
    // OnInput started it, not when the application had it running already.
    if (controller_) SDL_GameControllerClose(controller_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::OnInput() {
    // Runs before the queue is drained, so a press polled below is taken in by the next frame's
    // BeginFrame, while axes, read live, change at once.
    Input::BeginFrame();
    // Controllers announce themselves as events once their subsystem runs; only a windowed game
    // pumps events, so headless runs never touch the devices.
    if (!controllersTried_ && (pollEvents || SDL_WasInit(SDL_INIT_VIDEO))) {
        // Set before the attempt, so a failed start is logged once and not every frame.
        controllersTried_ = true;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
                ownsSubsystem_ = true;
            else
                Log::Warning(std::string("Input: no game controller support (") + SDL_GetError() + ")");
        }
    }
    if (!pollEvents) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Input is updated first, so the forward callback already sees the new axis values.
        HandleEvent(event);
        if (forward) forward(event);
    }
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends further key-down events while a key is held; they are no new
            // presses.
            if (event.key.repeat) break;
            if (const char* name = SDL_GetKeyName(event.key.keysym.sym); name && *name)
                Input::SetKey(name, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            Input::SetMousePosition({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            if ((event.motion.state & SDL_BUTTON_RMASK) || Input::mouseLocked()) {
                // Screen y grows downwards; look y grows upwards.
                Input::AddLook(
                    Vector2{static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)} *
                    Input::mouseLookScale);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Input::SetMouseButton(MouseIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Axis and button events carry the instance id, so a second pad that was never opened
            // cannot steer.
            if (event.caxis.which != controllerId_) break;
            const float v = StickValue(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Input::SetAxis("Horizontal", v, Input::kGamepad);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL stick y grows downwards, so it is negated to make pushing up +1,
                    // forward.
                    Input::SetAxis("Vertical", -v, Input::kGamepad);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    Input::SetAxis("RightStickX", v, Input::kGamepad);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    Input::SetAxis("RightStickY", -v, Input::kGamepad);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    // The trigger passes through the dead zone as well: v above 0.5 means a raw
                    // pull above 0.6, about 19660 of 32767.
                    Input::SetButton("Fire", v > 0.5f, Input::kGamepad);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which != controllerId_) break;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                Input::SetButton("Grenade", event.type == SDL_CONTROLLERBUTTONDOWN, Input::kGamepad);
            break;
        default:
            break;
    }
}

// The added event carries a device index, which is good only for opening; later events name the
// pad by instance id, so that is looked up and stored once the pad is open.
void InputSystem::OpenController(int deviceIndex) {
    if (controller_) return;  // one player, one pad
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) {
        Log::Warning(std::string("Input: cannot open game controller (") + SDL_GetError() + ")");
        return;
    }
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    const char* name = SDL_GameControllerName(controller_);
    Log::Info(std::string("Input: game controller ") + (name ? name : "(unnamed)"));
}

void InputSystem::CloseController(int instanceId) {
    if (!controller_ || instanceId != controllerId_) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    ClearGamepad();  // a pulled cable must not leave the robot walking
}

}  // namespace titan
