#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/VectorTypes.h"

namespace titan {

// Named buttons and axes, raw keys, the mouse and the look pad. On-screen controls, keyboard,
// mouse, gamepad, tests and the automation driver all feed the same names.
//
// Frames: presses and releases are taken in by BeginFrame (once per frame, before time advances).
// GetButton/GetKey read the state taken in then; GetButtonDown/Up and GetKeyDown/Up are true for
// exactly the one frame after the change. A press and release between two frames still reads as
// Down and Up in the next one, so quick taps are never lost. Axes are read live.
//
// Sources: several may hold one button (a key and an on-screen button). The button is down while
// any source holds it, so releasing one does not cancel the other. Axes sum their sources and clamp
// to -1..1.
//
// Default desktop mapping:
//   W / S, Up / Down arrows, gamepad left stick Y   -> "Vertical"   (+1 forward)
//   D / A, Right / Left arrows, left stick X        -> "Horizontal" (+1 right)
//   mouse motion while the right button is held or the mouse is locked, gamepad right stick -> look
//   left mouse button, gamepad right trigger        -> "Fire"
//   1 -> "FireBullets", 2 -> "FireMissile", 3 -> "FireRings"
//   G, gamepad B                                    -> "Grenade"
//   every key is also readable by its name: GetKey("P"), GetKey("C"), "Escape", "Space", "W", ...
class Input {
public:
    // Who is pressing. Any other number works too (one per on-screen control, say).
    static constexpr int kScript = 0;  // tests, the driver, on-screen controls by default
    static constexpr int kKeyboard = 1;
    static constexpr int kMouse = 2;
    static constexpr int kGamepad = 3;

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);  // -1..1
    static void SetButton(std::string_view name, bool pressed, int source = kScript);
    static void SetAxis(std::string_view name, float value, int source = kScript);

    // Keys by name, case-insensitive ("P", "Escape", "Space", "Left Shift"). SetKey also drives
    // the buttons and axes the key is mapped to.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    static void SetKey(std::string_view keyName, bool down);

    // The look pad: drags and mouse motion add raw deltas; each frame they become one smoothed delta.
    static Vector2 LookDelta();
    static void AddLook(Vector2 delta);
    static float touchSmoothing;  // 0 = raw, towards 1 = smoother (clamped to 0..0.95)
    static float mouseLookScale;  // look units per pixel of mouse motion
    static float stickLookSpeed;  // look units per second at full right stick

    static Vector2 mousePosition();
    static void SetMousePosition(Vector2 position);
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void SetMouseButton(int button, bool down);
    static bool mouseLocked();
    static void SetMouseLocked(bool locked);

    static void BeginFrame();
    static void Reset();

    // Sources that hold the button or move the axis now (long runs must not pile up old ones).
    static size_t SourceCount(std::string_view buttonOrAxis);
};

}  // namespace titan
