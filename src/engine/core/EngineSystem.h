#pragma once

namespace titan {

class Scene;

// An engine subsystem that joins the frame at fixed points (physics, animation, audio, input,
// rendering). Systems register with the Engine and are called in registration order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep() {}  // after FixedUpdate: step the world and deliver contacts
    virtual void OnAnimate() {}
    virtual void OnRender() {}
    virtual void OnSceneUnloading(Scene&) {}
    virtual void OnSceneActivated(Scene&) {}
    virtual void OnSafePoint() {}
};

}  // namespace titan
