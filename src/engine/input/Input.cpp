/*
 * Gathers input from many sources and presents it to game code frame by frame. Setters record at
 * once which source holds a button or moves an axis; BeginFrame then turns what happened since the
 * last call into the held, down and up flags and a smoothed look delta. Button, key and mouse
 * getters read that snapshot, so they stay the same throughout a frame, while GetAxis reads the
 * current sources directly. All of it lives in one state object that Reset replaces.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "engine/core/ClassWideReset.h"
#include "engine/core/Time.h"

namespace titan {
namespace {

// A button, key or mouse button: the holding sources now, and what BeginFrame made of them.
struct Switch {
    std::map<int, bool> holders;
    // These two latch changes between frames, so that a tap shorter than a frame is not lost.
    bool pressedSinceFrame = false;
    bool releasedSinceFrame = false;
    bool held = false;  // as of the last BeginFrame
    bool down = false;
    bool up = false;

    bool live() const {
        for (auto& [source, on] : holders)
            if (on) return true;
        return false;
    }
    void Set(int source, bool on) {
        // Edges are taken from the combined state: if two sources hold a button, the second press
        // is no new press, and the button is released only when the last source lets go.
        const bool before = live();
        // A released source is forgotten: every on-screen control of every level is a source of
        // its own, and a long run must not keep them all.
        if (on)
            holders[source] = true;
        else
            holders.erase(source);
        const bool after = live();
        if (!before && after) pressedSinceFrame = true;
        if (before && !after) releasedSinceFrame = true;
    }
    void Advance() {
        const bool now = live();
        // A press and release between two frames gives down and up together with held false. A
        // release and new press while held also gives both, with held true.
        down = pressedSinceFrame || (!held && now);
        up = releasedSinceFrame || (held && !now);
        held = now;
        pressedSinceFrame = releasedSinceFrame = false;
    }
};

struct Axis {
    std::map<int, float> sources;
    float value() const {
        float sum = 0.0f;
        for (auto& [source, v] : sources)
            sum += v;
        // Sources add up and are then limited: 1 from the keyboard and -0.25 from a stick give
        // 0.75, while two sources at 1 still give 1.
        return std::clamp(sum, -1.0f, 1.0f);
    }
};

struct KeyBinding {
    const char* key;
    const char* button;  // or null
    const char* axis;    // or null
    // What the key adds to its axis while held; unused when the key is bound to a button.
    float direction;
};

// Lower-case key names, as SDL names them (lowered).
constexpr KeyBinding kKeyBindings[] = {
    {"w", nullptr, "Vertical", 1.0f},       {"s", nullptr, "Vertical", -1.0f},
    {"up", nullptr, "Vertical", 1.0f},      {"down", nullptr, "Vertical", -1.0f},
    {"d", nullptr, "Horizontal", 1.0f},     {"a", nullptr, "Horizontal", -1.0f},
    {"right", nullptr, "Horizontal", 1.0f}, {"left", nullptr, "Horizontal", -1.0f},
    {"1", "FireBullets", nullptr, 0.0f},    {"2", "FireMissile", nullptr, 0.0f},
    {"3", "FireRings", nullptr, 0.0f},      {"g", "Grenade", nullptr, 0.0f},
};

struct State {
    // std::less<> lets these maps be searched with a string_view, without building a string for
    // each query.
    std::map<std::string, Switch, std::less<>> buttons;
    std::map<std::string, Switch, std::less<>> keys;
    std::map<std::string, Axis, std::less<>> axes;
    Switch mouse[5];
    Vector2 mousePosition{0.0f};
    bool mouseLocked = false;
    // Look movement collected since the last BeginFrame, which moves it into look and clears it.
    Vector2 lookPending{0.0f};
    Vector2 look{0.0f};
};
State gState;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives null for a name that was never set. Unlike Slot it does not insert, so asking for unknown
// names does not grow the maps.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Creates the entry on first use. Map references stay valid when other names are added later.
template <class Map>
typename Map::mapped_type& Slot(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
    return it->second;
}

bool KeyLive(std::string_view lowered) {
    const Switch* k = Find(gState.keys, lowered);
    // Reads the live state and not held, since the axis must follow a key change before the next
    // BeginFrame.
    return k && k->live();
}

// Sums all bound keys afresh instead of setting the axis from the key that changed: with "a" and
// "d" both held the axis is 0, and letting go of "d" leaves -1. "w" with "up" sums to 2 and is
// clamped to 1.
void RefreshKeyboardAxis(std::string_view axis) {
    float sum = 0.0f;
    for (const KeyBinding& b : kKeyBindings)
        if (b.axis && axis == b.axis && KeyLive(b.key)) sum += b.direction;
    Slot(gState.axes, axis).sources[Input::kKeyboard] = std::clamp(sum, -1.0f, 1.0f);
}

// Runs during static initialization to hand Reset to ClassWideReset; the comma expression just
// gives the constant a value.
[[maybe_unused]] const bool kRegistered = (ClassWideReset::Register([] { Input::Reset(); }), true);

}  // namespace

float Input::touchSmoothing = 0.5f;
float Input::mouseLookScale = 0.1f;
float Input::stickLookSpeed = 180.0f;

bool Input::GetButton(std::string_view name) {
    const Switch* s = Find(gState.buttons, name);
    return s && s->held;
}
bool Input::GetButtonDown(std::string_view name) {
    const Switch* s = Find(gState.buttons, name);
    return s && s->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const Switch* s = Find(gState.buttons, name);
    return s && s->up;
}

float Input::GetAxis(std::string_view name) {
    const Axis* a = Find(gState.axes, name);
    return a ? a->value() : 0.0f;
}

void Input::SetButton(std::string_view name, bool pressed, int source) {
    Slot(gState.buttons, name).Set(source, pressed);
}

void Input::SetAxis(std::string_view name, float value, int source) {
    if (!(value == value)) value = 0.0f;  // NaN from a broken control reads as centred
    auto& sources = Slot(gState.axes, name).sources;
    if (value == 0.0f)
        sources.erase(source);  // a centred control adds nothing; see Switch::Set
    else
        sources[source] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::GetKey(std::string_view keyName) {
    const Switch* s = Find(gState.keys, Lower(keyName));
    return s && s->held;
}
bool Input::GetKeyDown(std::string_view keyName) {
    const Switch* s = Find(gState.keys, Lower(keyName));
    return s && s->down;
}
bool Input::GetKeyUp(std::string_view keyName) {
    const Switch* s = Find(gState.keys, Lower(keyName));
    return s && s->up;
}

void Input::SetKey(std::string_view keyName, bool down) {
    const std::string key = Lower(keyName);
    // Must come before the loop, because RefreshKeyboardAxis reads the key states, including this
    // one.
    Slot(gState.keys, key).Set(kKeyboard, down);
    for (const KeyBinding& b : kKeyBindings) {
        if (key != b.key) continue;
        if (b.button) SetButton(b.button, down, kKeyboard);
        if (b.axis) RefreshKeyboardAxis(b.axis);
    }
}

Vector2 Input::LookDelta() {
    return gState.look;
}
void Input::AddLook(Vector2 delta) {
    // A NaN is dropped here because the smoothing in BeginFrame would carry it from frame to
    // frame.
    if (delta.x == delta.x && delta.y == delta.y) gState.lookPending += delta;
}

Vector2 Input::mousePosition() {
    return gState.mousePosition;
}
void Input::SetMousePosition(Vector2 position) {
    gState.mousePosition = position;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 5 && gState.mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 5 && gState.mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 5 && gState.mouse[button].up;
}

void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 5) return;
    gState.mouse[button].Set(kMouse, down);
    // The first mouse button also acts as a source of "Fire", beside any other source that holds
    // it.
    if (button == 0) SetButton("Fire", down, kMouse);
}

bool Input::mouseLocked() {
    return gState.mouseLocked;
}
void Input::SetMouseLocked(bool locked) {
    gState.mouseLocked = locked;
}

// Call once per frame: a second call would clear down and up before game code sees them. It reads
// Time::unscaledDeltaTime, so Time::BeginFrame has to come first for the stick to use the current
// frame's length.
void Input::BeginFrame() {
    for (auto& [name, s] : gState.buttons)
        s.Advance();
    for (auto& [name, s] : gState.keys)
        s.Advance();
    for (Switch& s : gState.mouse)
        s.Advance();

    // The right stick turns at a steady rate, whatever the frame length.
    Vector2 stick{GetAxis("RightStickX"), GetAxis("RightStickY")};
    // Full deflection at speed 180 over a 0.02 s frame adds 3.6. Unscaled time keeps the stick
    // turning at time scale 0.
    gState.lookPending += stick * stickLookSpeed * Time::unscaledDeltaTime();

    // The limit below 1 leaves new movement some weight; at 1 the look would never change.
    const float s = std::clamp(touchSmoothing, 0.0f, 0.95f);
    // Blends the last look with the new movement. At 0.5, a movement of 10 followed by none comes
    // out as 5, 2.5, 1.25 and so on, adding up to 10: smoothing spreads the turn over frames
    // without shrinking it.
    gState.look = gState.look * s + gState.lookPending * (1.0f - s);
    gState.lookPending = Vector2{0.0f};
}

size_t Input::SourceCount(std::string_view buttonOrAxis) {
    size_t count = 0;
    // A name used both as a button and as an axis has both sets of sources counted.
    if (const Switch* s = Find(gState.buttons, buttonOrAxis)) count += s->holders.size();
    if (const Axis* a = Find(gState.axes, buttonOrAxis)) count += a->sources.size();
    return count;
}

void Input::Reset() {
    // Also forgets what is held, so a key still down reads as up until SetKey reports it again.
    gState = State{};
    // These repeat the initial values given where the settings are defined; change both together.
    touchSmoothing = 0.5f;
    mouseLookScale = 0.1f;
    stickLookSpeed = 180.0f;
}

}  // namespace titan
