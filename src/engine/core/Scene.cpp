/*
 * Owns a scene's objects and decides when they become known to the rest of the engine.
 * CreateObject makes one, Adopt stores it under its instance id, and it is then either indexed at
 * once or queued in pendingObjects_. Instantiate runs a template's factory inside an engine build,
 * and Release hands an object's ownership out again.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Transform.h"

namespace titan {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects go before the extensions they may still talk to (colliders to the physics world).
    while (!objects_.empty()) {
        // The object leaves the map before it is destroyed, so its destructor runs with the map in
        // a consistent state, and each pass looks up the end afresh.
        auto it = std::prev(objects_.end());
        auto doomed = std::move(it->second);
        objects_.erase(it);
    }
    extensions_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    Engine* engine = Engine::Current();
    // Held back while the scene is not loaded or a build is open, so that look-ups do not find a
    // half-built object.
    object->deferred_ = !loaded_ || (engine && engine->buildDepth() > 0);
    Adopt(std::move(owned));
    if (object->deferred_)
        pendingObjects_.push_back(object);
    else if (engine)
        engine->registry().IndexObject(*object);
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

GameObject* Scene::Instantiate(std::string_view templateName, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    const ObjectTemplates::Factory* factory = ObjectTemplates::Get(templateName);
    if (!factory) {
        Log::Error("Instantiate: no object template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    Engine* engine = Engine::Current();
    // The build stays open until the root has its name, parent and position, so objects created in
    // between are deferred. A factory that returns null must still reach EndBuild.
    if (engine) engine->BeginBuild();
    GameObject* root = (*factory)(*this, parent);
    if (root) {
        root->SetName(std::string(templateName) + "(Clone)");
        if (parent && root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPositionAndRotation(position, rotation);
    }
    if (engine) engine->EndBuild();
    return root;
}

GameObject* Scene::Instantiate(std::string_view templateName) {
    return Instantiate(templateName, Vec3::zero, kIdentityRotation);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& [id, object] : objects_)
        if (!object->transform()->parent()) roots.push_back(object.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    uint64_t id = object->instanceId();
    objects_[id] = std::move(object);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = objects_.find(object->instanceId());
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(it->second);
    objects_.erase(it);
    // The queue holds raw pointers, so it must not keep one to an object the scene no longer owns.
    std::erase(pendingObjects_, object);
    return owned;
}

void Scene::MarkLoaded() {
    loaded_ = true;
}

}  // namespace titan
