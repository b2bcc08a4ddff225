#include "app/WindowHooks.h"

#include <SDL.h>

#include "app/GameSystems.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"
#include "engine/ui/UiSystem.h"

namespace titan {
namespace {
bool IsPointerEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}
}  // namespace

void WindowHooks::Connect(Window& window, Renderer& renderer) {
    // A real window: reminders may reach the desktop, and the player's clock is the wall clock.
    Application::SetWindowSession(true);
    window.eventHook = [](const SDL_Event& event) {
        UiSystem* ui = UiSystem::Current();
        bool used = ui && ui->HandleEvent(event);
        // A press on a menu button is not also a shot into the world; keys always reach the game.
        if (used && IsPointerEvent(event)) return;
        if (GameSystems* systems = GameSystems::Current()) systems->input().HandleEvent(event);
    };
    renderer.SetOverlay([](int width, int height) {
        if (UiSystem* ui = UiSystem::Current()) ui->DrawOverlay(width, height);
    });
    UiSystem::worldToScreen = [](const Vector3& world, Vector2& screen) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        Vector3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.0f) return false;  // behind the camera
        // Camera screen points have y up from the bottom; the interface measures from the top.
        screen = Vector2(p.x, static_cast<float>(Camera::screenHeight()) - p.y);
        return true;
    };
}

}  // namespace titan
