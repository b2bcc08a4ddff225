#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace titan {

class Object;

// Names one slot of the object table and the generation that slot had when the handle was made.
// A destroyed object's slot moves to the next generation, so every handle to it reads as null
// from then on, even after the slot is given to a new object. Index 0 is never used: a
// default handle is null.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// Every live object (scene objects and components) has one slot here. Handles resolve through
// it in constant time; nothing is allocated per handle and copies are plain copies.
class ObjectTable {
public:
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static size_t liveCount() { return slots_.empty() ? 0 : slots_.size() - 1 - free_.size(); }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static ObjectHandle Add(Object* object);
    static void Remove(ObjectHandle handle);

    static std::vector<Slot> slots_;  // slot 0 stays empty, made with the first object
    static std::vector<uint32_t> free_;
};

// Base of everything a scene owns (objects and components): an identity and a table slot.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    ObjectHandle handle() const { return handle_; }
    // An object is alive from construction to destruction; handles read null after that.
    bool IsAlive() const { return ObjectTable::Resolve(handle_) == this; }

    // Removes the object (a GameObject with its children, or a single component) at the end
    // of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* target, float delay = 0.0f);

private:
    uint64_t id_;
    ObjectHandle handle_;
};

}  // namespace titan
