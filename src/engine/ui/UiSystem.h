#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/VectorTypes.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/UiLayout.h"

struct ImGuiContext;
struct ImDrawList;
struct ImDrawData;
struct ImFont;
union SDL_Event;

namespace titan {

class Component;
class InputField;

// The interface: lays out the canvases, builds their Dear ImGui draw lists each frame (ImGui is
// only the drawing back end here, none of its widgets are used), hit-tests pointers in draw
// order and routes the keyboard to the focused input field. Works headless: without a GL
// context the lists are still built, so layout, text measurement and hit testing behave the same.
class UiSystem : public EngineSystem {
public:
    static constexpr int kMousePointer = -1;

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The most recently created system still alive.
    static UiSystem* Current();

    // World point to screen pixels (origin top left, y down); false when the point is behind the
    // camera. The app wires it to the renderer's camera; world-space canvases are hidden without it.
    static std::function<bool(const Vector3& world, Vector2& screen)> worldToScreen;

    void SetScreenSize(int width, int height);
    Vector2 screenSize() const { return screen_; }

    // Lays out and builds this frame's draw lists.
    void OnRender() override;
    void BuildDrawLists();
    // Called by the renderer after the 3D pass, with a current GL context.
    void DrawOverlay(int width, int height);
    const ImDrawList* backgroundList() const;  // the canvases, after the latest build
    const ImDrawList* foregroundList() const;  // the advert panels
    const UiLayout& layout() const { return layout_; }
    void Layout();

    // SDL events forwarded by the window: mouse, touch, text input and editing keys. True when
    // the interface used the event.
    bool HandleEvent(const SDL_Event& event);

    void PointerDown(Vector2 screenPos, int pointerId = kMousePointer);
    void PointerUp(Vector2 screenPos, int pointerId = kMousePointer);
    void PointerMove(Vector2 screenPos, int pointerId = kMousePointer);
    // Down and up at one spot; true when it landed on a handler that takes presses now (an
    // interactable button, a slider...), false on a dimmed button, a bare panel or nothing.
    bool ClickAt(Vector2 screenPos);
    // True over any raycast target, so the game can ignore world aiming under the interface.
    bool IsPointerOverUi(Vector2 screenPos);

    // Keyboard focus; a new focus ends the edit of the old one.
    void Focus(InputField* field);
    void ClearFocus(InputField* field);
    InputField* focused() const;

    ImFont* font(bool bold) const;
    // Size in pixels of a string drawn at the given pixel size.
    Vector2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) const;

private:
    struct PointerState {
        Ref<Component> pressed;
        Ref<Component> hovered;
        Vector2 pressPosition{0.0f};
        Vector2 last{0.0f};
        bool down = false;
    };
    Component* HandlerAt(Vector2 pos, UiRect* rect);
    static UiRect HandlerRect(Component* handler);

    bool AdsTake(Vector2 pos, bool down) const { return ads_.HandlePointer(pos, down, screen_); }

    ImGuiContext* context_ = nullptr;
    AdOverlay ads_;  // above every canvas
    UiLayout layout_;
    Vector2 screen_{1920.0f, 1080.0f};
    std::unordered_map<int, PointerState> pointers_;
    Ref<Component> focused_;
    bool glReady_ = false;
    int64_t builtFrame_ = -1;
};

}  // namespace titan
