#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace titan {

class Component;
class Scene;
class Transform;
class TypeInfo;

// A scene node: name, tag, layer, active flag, a transform and components.
// Created by Scene::CreateObject or Scene::Instantiate, removed by Object::Destroy.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0 to 31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);  // null when the class cannot be created by name

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view className) const;

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive = true) const;

    // Calls the operation on every component that has it. A missing receiver is no error;
    // an inactive object receives nothing.
    void SendMessage(std::string_view operation, const Value& argument = {});
    // The same, for this object and every active descendant.
    void BroadcastMessage(std::string_view operation, const Value& argument = {});

    // Lookups among the loaded scenes (active objects only), served by indices.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static void DontDestroyOnLoad(GameObject* object);

    // Engine bookkeeping.
    bool deferred() const { return deferred_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    bool indexed() const { return indexed_; }

private:
    friend class Transform;
    friend class Scene;
    friend class ObjectRegistry;
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool deferred_ = false;  // built inside a scope or a loading scene: no callbacks yet
    bool pendingDestroy_ = false;
    bool indexed_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace titan

template <class T>
T* titan::GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    for (GameObject* o : objects)
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> titan::GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    std::vector<T*> out;
    for (GameObject* o : objects)
        for (T* found : o->GetComponents<T>())
            out.push_back(found);
    return out;
}

template <class T>
T* titan::GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}
