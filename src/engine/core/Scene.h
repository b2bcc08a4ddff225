#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneExtension.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class Component;
class GameObject;
class Transform;

// A set of objects loaded together. The engine has the active scene, the persistent scene (for
// objects that survive scene loads) and, while loading asynchronously, the scene being built.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // A scene being built is not loaded: its objects get no callbacks and are not found by lookups.
    bool loaded() const { return loaded_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a copy of a registered template, named "<template>(Clone)". Null (with a log line)
    // when no template has that name.
    GameObject* Instantiate(std::string_view templateName, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName);

    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }

    template <class E>
    E& Extension() {
        auto& slot = extensions_[std::type_index(typeid(E))];
        if (!slot) slot = std::make_unique<E>();
        return static_cast<E&>(*slot);
    }
    template <class E>
    E* FindExtension() const {
        auto it = extensions_.find(std::type_index(typeid(E)));
        return it == extensions_.end() ? nullptr : static_cast<E*>(it->second.get());
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void MarkLoaded();

    std::string name_;
    bool loaded_ = false;
    std::map<uint64_t, std::unique_ptr<GameObject>> objects_;  // by instance id: creation order
    std::vector<GameObject*> pendingObjects_;                  // built but not yet activated
    std::vector<Ref<Component>> pendingComponents_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
};

}  // namespace titan
