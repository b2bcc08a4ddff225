#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace titan {
namespace {
uint64_t gNextId = 1;
}

// Constant-initialised, so objects made during static start-up find the table ready.
constinit std::vector<ObjectTable::Slot> ObjectTable::slots_;
constinit std::vector<uint32_t> ObjectTable::free_;

ObjectHandle ObjectTable::Add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.empty()) slots_.emplace_back();  // slot 0 stays empty: default handles are null
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return;
    Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Generation 0 is what a null handle carries; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
}

Object::Object() : id_(gNextId++), handle_(ObjectTable::Add(this)) {}

Object::~Object() {
    ObjectTable::Remove(handle_);
}

void Object::Destroy(Object* target, float delay) {
    if (!target || !target->IsAlive()) return;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(target, delay);
}

}  // namespace titan
