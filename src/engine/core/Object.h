#pragma once

#include <cstdint>
#include <memory>

namespace titan {

class Object;

// Shared between an object and every weak handle to it; the object clears it when it dies,
// so handles go stale safely instead of dangling.
struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

// Base of everything a scene owns (objects and components): an identity and a life record.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    bool IsAlive() const { return life_->alive; }

    // Removes the object (a GameObject with its children, or a single component) at the end
    // of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* target, float delay = 0.0f);

protected:
    void MarkDead() { life_->alive = false; }

private:
    uint64_t id_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace titan
