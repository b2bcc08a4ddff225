#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

class GameObject;
class Scene;
class Transform;

// Named factories for object templates, registered by content. A factory builds the object
// (with children and components) in the given scene and returns its root.
class ObjectTemplates {
public:
    using Factory = std::function<GameObject*(Scene& scene, Transform* parent)>;

    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    static const Factory* Get(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace titan
