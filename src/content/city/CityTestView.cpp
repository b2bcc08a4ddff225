/*
 * Moves the developer camera according to one number, which scripts can set as a bound field.
 * LateUpdate compares it with the view last applied and calls Apply on a change, so nothing else
 * has to announce it. The same pass copies the renderer's figures into fields that can be read
 * through the binder.
 */
#include "content/city/CityTestView.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CityTestView)

void CityTestView::Bind(ClassBinder<CityTestView>& b) {
    b.Field("view", &CityTestView::view)
        .Field("drawCalls", &CityTestView::drawCalls)
        .Field("triangles", &CityTestView::triangles)
        .Field("instances", &CityTestView::instances)
        .Op("Apply", &CityTestView::Apply);
}

void CityTestView::Start() {
    Apply();
}

void CityTestView::LateUpdate() {
    if (view != applied_) Apply();
    if (const Renderer* r = Renderer::Current()) {
        drawCalls = r->Stats().drawCalls;
        triangles = static_cast<int>(r->Stats().triangles);
        instances = r->Stats().instances;
    }
}

void CityTestView::Apply() {
    applied_ = view;
    // Following the robot is the robot's own camera; the fixed views draw over it.
    if (Camera* camera = GetComponent<Camera>()) camera->SetEnabled(view >= 0);
    if (view == kTopDown) {
        transform()->SetPosition({0.0f, 620.0f, 25.0f});
        // The view direction runs almost along world up, so forward serves as the up vector to fix
        // the roll.
        transform()->LookAt(Vector3(0.0f, 0.0f, 25.001f), Vec3::forward);
        return;
    }
    if (view >= 0) {
        GameObject* stations = GameObject::Find("CameraPositions");
        // A view without a matching station leaves the camera where it was.
        if (stations && view < stations->transform()->childCount()) {
            Transform* s = stations->transform()->GetChild(view);
            transform()->SetPositionAndRotation(s->position(), s->rotation());
        }
        return;
    }
    GameObject* robot = GameObject::FindWithTag("Player");
    if (!robot) return;
    const Transform* t = robot->transform();
    // For a robot at the origin facing +z this puts the camera at (0, 9, -16), looking at (0, 4,
    // 10).
    transform()->SetPosition(t->position() - t->forward() * 16.0f + Vector3(0.0f, 9.0f, 0.0f));
    transform()->LookAt(t->position() + t->forward() * 10.0f + Vector3(0.0f, 4.0f, 0.0f));
}

}  // namespace titan
