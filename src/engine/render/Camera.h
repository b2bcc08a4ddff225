#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/Ray.h"

namespace titan {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view of the world from its object's transform, looking along its forward (+Z).
// Enabled cameras draw in ascending depth, so the highest depth ends on top.
// Screen points are in pixels from the bottom-left corner; z is the distance in front of the
// camera (negative behind it).
class Camera : public Component {
    TITAN_COMPONENT(Camera, Component)

public:
    static void Bind(ClassBinder<Camera>& b);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // used by SolidColor
    int cullingMask = -1;                              // layers drawn

    // The first enabled camera tagged "MainCamera", else the enabled camera of highest depth;
    // null when none.
    static Camera* main();
    // Enabled cameras with active objects, in drawing order (ascending depth, then creation).
    static std::vector<Camera*> allCameras();

    // The size of what cameras draw into; the renderer keeps it current.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;  // 0..1 across the screen
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }

    // Builds the matrices for any pose; the camera's own use its transform.
    static Matrix4 LookMatrix(const Vector3& position, const Quaternion& rotation);
    static Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
};

}  // namespace titan
