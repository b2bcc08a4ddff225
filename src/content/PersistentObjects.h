#pragma once

namespace titan {

class Scene;

// The objects that live for the whole run: the weapon holder and the reminder scheduler. Every
// scene that can come first calls Ensure from its builder; only the first call of a run makes them.
class PersistentObjects {
public:
    static void Ensure(Scene& scene);
};

}  // namespace titan
