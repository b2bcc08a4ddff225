#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace titan {
namespace {
uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++), life_(std::make_shared<ObjectLife>()) { life_->object = this; }

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

void Object::Destroy(Object* target, float delay) {
    if (!target || !target->IsAlive()) return;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(target, delay);
}

}  // namespace titan
