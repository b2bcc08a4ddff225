#pragma once

namespace titan {

// Per-scene state of an engine subsystem (the physics world, the navigation mesh...).
// A scene destroys its extensions after all of its objects.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

}  // namespace titan
