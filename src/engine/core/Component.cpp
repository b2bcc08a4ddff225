/*
 * Tracks a component's lifecycle state and forwards messages to its object and timed work to the
 * engine's scheduler. RunAwake only marks and calls Awake; OnEnable arrives through a later
 * RefreshLive, which compares the wanted state with live_. With no current engine, scheduling does
 * nothing, IsInvoking gives false and StartSequence returns an empty handle.
 */
#include "engine/core/Component.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace titan {

const TypeInfo& Component::StaticType() {
    static TypeInfo& type = []() -> TypeInfo& {
        static TypeInfo t("Component", nullptr);
        ClassBinder<Component> b(t);
        b.Property("enabled", &Component::enabled, &Component::SetEnabled);
        TypeInfo::Register(&t);
        return t;
    }();
    return type;
}

const TypeInfo& Component::GetType() const {
    return StaticType();
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    // With callbacks_ off the request is ignored, so such a component stays enabled.
    if (!callbacks_ || enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::RunAwake() {
    if (awoken_) return;
    // Set first, so a nested call made during Awake cannot run it twice.
    awoken_ = true;
    if (callbacks_) Awake();
}

void Component::RefreshLive() {
    bool should = callbacks_ && awoken_ && enabled_ && !pendingDestroy_ && gameObject_ &&
                  gameObject_->activeInHierarchy() && !gameObject_->deferred();
    if (should == live_) return;
    // Stored before the callback, so a component that disables itself inside OnEnable is seen as
    // live and gets its OnDisable.
    live_ = should;
    if (should)
        OnEnable();
    else
        OnDisable();
}

void Component::SendMessage(std::string_view operation) const {
    SendMessage(operation, Value());
}

void Component::SendMessage(std::string_view operation, const Value& argument) const {
    if (gameObject_) gameObject_->SendMessage(operation, argument);
}

void Component::Invoke(std::string_view operation, float delay) {
    if (Engine* e = Engine::Current()) e->scheduler().Invoke(*this, operation, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float period) {
    // Invoke passes a period of 0 for a single call, so a zero or negative period becomes 0.0001
    // here to keep the call repeating.
    if (Engine* e = Engine::Current())
        e->scheduler().Invoke(*this, operation, firstDelay, period > 0.0f ? period : 0.0001f);
}

void Component::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->scheduler().CancelInvoke(*this, {});
}

void Component::CancelInvoke(std::string_view operation) {
    // The overload without a name passes an empty one to cancel everything, so an empty name must
    // stop here.
    if (operation.empty()) return;
    if (Engine* e = Engine::Current()) e->scheduler().CancelInvoke(*this, operation);
}

bool Component::IsInvoking() const {
    Engine* e = Engine::Current();
    return e && e->scheduler().IsInvoking(*this, {});
}

bool Component::IsInvoking(std::string_view operation) const {
    Engine* e = Engine::Current();
    return e && !operation.empty() && e->scheduler().IsInvoking(*this, operation);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* e = Engine::Current();
    if (!e) return {};
    return e->scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    handle.Stop();
}

void Component::StopAllSequences() {
    if (Engine* e = Engine::Current()) e->scheduler().StopAllOf(*this);
}

}  // namespace titan
