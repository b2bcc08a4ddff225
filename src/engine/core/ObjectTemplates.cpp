/*
 * Maps template names to the factories that build them, in one table shared by the whole program;
 * Scene::Instantiate looks a name up here and runs the factory it gets.
 */
#include "engine/core/ObjectTemplates.h"

#include <map>

namespace titan {
namespace {
std::map<std::string, ObjectTemplates::Factory, std::less<>>& Registry() {
    static std::map<std::string, ObjectTemplates::Factory, std::less<>> registry;
    return registry;
}
}  // namespace

void ObjectTemplates::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool ObjectTemplates::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

const ObjectTemplates::Factory* ObjectTemplates::Get(std::string_view name) {
    auto it = Registry().find(name);
    // Points into the map, so it holds while other names are added but not past Clear().
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> ObjectTemplates::Names() {
    std::vector<std::string> out;
    for (auto& [name, f] : Registry())
        out.push_back(name);
    return out;
}

void ObjectTemplates::Clear() {
    Registry().clear();
}

}  // namespace titan
