#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace titan {

// Typed look-ups of components across the loaded scenes, served by the registry's indices.
// T must be a reflected component class (it has StaticType()). Subclasses are found too.
class Objects {
public:
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        Engine* e = Engine::Current();
        return e ? static_cast<T*>(e->registry().FindFirst(T::StaticType(), includeInactive)) : nullptr;
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        Engine* e = Engine::Current();
        if (!e) return out;
        for (Component* c : e->registry().FindAll(T::StaticType(), includeInactive))
            out.push_back(static_cast<T*>(c));
        return out;
    }
};

}  // namespace titan
