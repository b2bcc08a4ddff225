#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace titan {

class GameObject;
class Transform;
class TypeInfo;
class Value;
class Collider;
struct Collision;
struct ControllerColliderHit;
template <class T>
class ClassBinder;

// Declares the reflection hooks of a component class. In the class body:
//     TITAN_COMPONENT(Foo, Component)
// and once in Foo.cpp:  TITAN_DEFINE_COMPONENT(Foo)
// plus an optional  static void Bind(ClassBinder<Foo>& b);  listing fields and operations by name.
#define TITAN_COMPONENT(Class, BaseClass)               \
public:                                                 \
    using Base = BaseClass;                             \
    static const ::titan::TypeInfo& StaticType();       \
    const ::titan::TypeInfo& GetType() const override { \
        return StaticType();                            \
    }                                                   \
                                                        \
private:

#define TITAN_DEFINE_COMPONENT(Class)                                                   \
    const ::titan::TypeInfo& Class::StaticType() {                                      \
        static const ::titan::TypeInfo& type =                                          \
            ::titan::DefineType<Class>(#Class, &Class::Base::StaticType());             \
        return type;                                                                    \
    }                                                                                   \
    namespace {                                                                         \
    [[maybe_unused]] const ::titan::TypeInfo& kRegistered##Class = Class::StaticType(); \
    }

// Base of every behaviour. The engine calls, in this order over a component's life:
//   Awake       once, when its object is first active in hierarchy (even while disabled)
//   OnEnable    after Awake, and whenever it becomes enabled with its object active in hierarchy
//   Start       once, before its first FixedUpdate or Update, only while enabled; never in the
//               frame the component was added
//   FixedUpdate each physics step, then the contact callbacks
//   Update, LateUpdate   each frame while enabled and active in hierarchy
//   OnDisable   when the component is disabled or its object leaves the active hierarchy
//   OnDestroy   when it is destroyed, if Awake ran
// plus animation events (operations called by name), OnAnimatorMove and OnApplicationPause.
class Component : public Object {
public:
    Component();
    ~Component() override;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // G only defers the lookup to the caller's file, which includes GameObject.h; this header
    // stays light for files that merely declare a component.
    template <class T, class G = GameObject>
    T* GetComponent() const {
        const G* object = gameObject_;
        return object ? object->template GetComponent<T>() : nullptr;
    }

    // Named message to every component of this component's object.
    void SendMessage(std::string_view operation) const;
    void SendMessage(std::string_view operation, const Value& argument) const;

    // Delayed calls of this component's own operations, in scaled time. They keep firing while
    // the component is disabled or its object inactive, and end when it is destroyed.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Lifecycle, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAnimatorMove() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnParticleCollision(GameObject&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool live() const { return live_; }  // OnEnable delivered, OnDisable not yet
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class GameObject;
    friend class ObjectRegistry;
    friend class Scheduler;
    friend class Engine;

    void RunAwake();
    void RefreshLive();  // delivers OnEnable / OnDisable when the live state changes

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool pendingDestroy_ = false;
    bool callbacks_ = true;  // false for the transform, which gets no lifecycle calls
    int64_t addedFrame_ = 0;
    int sequenceCount_ = 0;
    int invokeCount_ = 0;
    size_t behaviourIndex_ = SIZE_MAX;
};

}  // namespace titan
