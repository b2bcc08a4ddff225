#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace titan {

class Component;
class GameObject;
class TypeInfo;

// Indices over the loaded scenes, so that lookups by tag, name or component class never walk
// the scene, plus the lists that the frame's update passes run over. Ordered by creation.
class ObjectRegistry {
public:
    void IndexObject(GameObject& object);
    void UnindexObject(GameObject& object);
    void Rename(GameObject& object, const std::string& oldName);
    void Retag(GameObject& object, const std::string& oldTag);
    void IndexComponent(Component& component);
    void UnindexComponent(Component& component);

    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view nameOrPath) const;
    Component* FindFirst(const TypeInfo& type, bool includeInactive) const;
    std::vector<Component*> FindAll(const TypeInfo& type, bool includeInactive) const;
    // Every component of the class (and its subclasses), live or not, in creation order.
    std::vector<Component*> AllOfType(const TypeInfo& type) const;

    // Update passes.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Compact();  // drops the slots of removed components, once per frame
    size_t behaviourCount() const { return behaviours_.size(); }

    void Clear();

private:
    using ObjectMap = std::map<uint64_t, GameObject*>;
    std::unordered_map<std::string, ObjectMap> byTag_;
    std::unordered_map<std::string, ObjectMap> byName_;
    std::unordered_map<const TypeInfo*, std::map<uint64_t, Component*>> byType_;
    std::vector<Component*> behaviours_;  // null slots until Compact
    std::vector<Component*> pendingStart_;
    bool hasHoles_ = false;
};

}  // namespace titan
