/*
 * Turns a camera's pose and lens values into matrices and uses them to carry points between world,
 * viewport and screen. World-to-screen calls go forward through the view and projection matrices,
 * while screen-to-world calls go back through the inverse of their product. The screen size is one
 * pair of values shared by all cameras, so SetScreenSize changes the aspect of each of them at
 * once. Lookups ask the current engine's registry on every call and cache nothing.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Camera)

namespace {
int gScreenWidth = 1280;
int gScreenHeight = 720;
}  // namespace

void Camera::Bind(ClassBinder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .ReadOnly("pixelWidth", &Camera::pixelWidth)
        .ReadOnly("pixelHeight", &Camera::pixelHeight)
        .ReadOnly("aspect", &Camera::aspect);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    for (Component* c : engine->registry().FindAll(StaticType(), false)) {
        auto* cam = static_cast<Camera*>(c);
        if (cam->isActiveAndEnabled()) out.push_back(cam);
    }
    // Stable, so cameras of equal depth keep the registry's order; main() then takes the last of
    // them through back().
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (GameObject* o : engine->registry().FindAllWithTag("MainCamera"))
        for (Camera* cam : o->GetComponents<Camera>())
            if (cam->isActiveAndEnabled()) return cam;
    auto all = allCameras();
    return all.empty() ? nullptr : all.back();
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, because aspect() and ScreenPointToRay divide by these sizes; 0
    // by 0 becomes 1 by 1.
    gScreenWidth = std::max(1, width);
    gScreenHeight = std::max(1, height);
}
int Camera::screenWidth() {
    return gScreenWidth;
}
int Camera::screenHeight() {
    return gScreenHeight;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::LookMatrix(const Vector3& position, const Quaternion& rotation) {
    // The inverse of the camera's pose, scale ignored: camera space keeps the world's hand, with
    // +Z ahead, +X right, +Y up.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(pose);
}

Matrix4 Camera::Perspective(float fov, float aspectRatio, float nearPlane, float farPlane) {
    // Each clamp keeps the projection invertible: a zero or 180 degree angle, a zero near plane or
    // equal planes would break it. Near 0.3 with far 0.1, for example, gives far 0.3003.
    fov = std::clamp(fov, 1e-3f, 179.0f);
    nearPlane = std::max(nearPlane, 1e-4f);
    farPlane = std::max(farPlane, nearPlane * 1.001f);
    // This variant has +Z ahead and depth from -1 to 1, which LookMatrix and the near and far
    // points in ScreenPointToRay depend on.
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspectRatio, 1e-4f), nearPlane, farPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return t ? LookMatrix(t->position(), t->rotation()) : Matrix4(1.0f);
}

Matrix4 Camera::projectionMatrix() const {
    return Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Here w equals the view z. It keeps its sign, so a point behind the camera still gets an x
    // and y, mirrored through the centre; check that z is positive before using them.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * pixelWidth(), v.y * pixelHeight(), v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // A point at distance z ahead lies on the ray through the pixel where its view z equals z.
    const Ray ray = ScreenPointToRay(screen);
    const Transform* t = transform();
    const Vector3 forward = t ? t->forward() : Vec3::forward;
    const Vector3 origin = t ? t->position() : Vec3::zero;
    const float along = glm::dot(ray.direction, forward);
    if (along <= 1e-6f) return origin + forward * screen.z;
    // The ray starts on the near plane, not at the camera, so the distance already covered is
    // subtracted. With screen.z 10, startZ 0.3 and along 0.5, the point lies 19.4 units down the
    // ray.
    const float startZ = glm::dot(ray.origin - origin, forward);
    return ray.origin + ray.direction * ((screen.z - startZ) / along);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    // Pixels to the -1..1 range: at width 1280, x 640 gives 0 and x 1280 gives 1. screen.z plays
    // no part.
    const float x = screen.x / pixelWidth() * 2.0f - 1.0f;
    const float y = screen.y / pixelHeight() * 2.0f - 1.0f;
    const Matrix4 inv = glm::inverse(ViewProjection());
    Vector4 nearPoint = inv * Vector4(x, y, -1.0f, 1.0f);
    Vector4 farPoint = inv * Vector4(x, y, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vector3(nearPoint);
    ray.direction = glm::normalize(Vector3(farPoint - nearPoint));
    return ray;
}

}  // namespace titan
