/*
 * Keeps a scene node's name, tag, layer, active state and components in step with the engine's
 * registry, scheduler and scenes. Name and tag changes go to the registry, while activation and
 * parenting changes both end in one refresh that walks down the tree and drives component
 * callbacks. New components either wake at once or wait in their scene's pending list until the
 * engine flushes it. Callbacks can change the tree, so loops that run them hold weak references or
 * go by index.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace titan {

// Built by hand rather than through Attach, so the transform is first in the list and is never
// queued for Awake. With callbacks_ false, Engine::DestroyNow refuses to remove it.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->callbacks_ = false;
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of creation, the transform last.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    // The old name is kept because the registry is told only after the change and needs it to find
    // the existing entry.
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (Engine* e = Engine::Current()) e->registry().Rename(*this, old);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (Engine* e = Engine::Current()) e->registry().Retag(*this, old);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0 to 31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Combines the object's own flag with the parent's cached one, so parents must be refreshed before
// children. Switching on a child of an inactive parent sets activeSelf_, but the result stays
// false and nothing runs.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Deferred objects only record the flag; Engine::FlushPending wakes their components later if
    // they are active by then.
    if (!deferred_ && !pendingDestroy_) {
        Engine* engine = Engine::Current();
        // By index: an Awake may add components.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->callbacks_) continue;
            // Awake comes with the first activation, before RefreshLive, and awoken_ keeps later
            // activations from repeating it.
            if (now && !c->awoken_) c->RunAwake();
            c->RefreshLive();
            if (!now && engine) engine->scheduler().StopAllOf(*c);
        }
    }
    // A child's callbacks may destroy or move its siblings, so the list is copied as references
    // that turn null.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : transform_->children())
        children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (GameObject* c = child.get()) c->RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_->parent();
    if (parent && parent->gameObject()->scene_ != scene_) {
        // Children live in their parent's scene (this is how objects follow a survivor into the
        // persistent scene).
        Scene* target = parent->gameObject()->scene_;
        // Inactive descendants are included, or they would stay owned by the old scene.
        std::vector<GameObject*> subtree;
        CollectSubtree(subtree, true);
        for (GameObject* o : subtree)
            target->Adopt(o->scene_->Release(o));
    }
    // Needed even within one scene, since the new parent may differ in active state.
    RefreshActiveInHierarchy();
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// Parents come before their children; Engine::DestroyNow walks the list backwards to free children
// first. Without includeInactive, an inactive object cuts off its whole branch.
void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : transform_->children())
        child->gameObject()->CollectSubtree(out, includeInactive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine* engine = Engine::Current();
    // Neither indexed nor woken yet, so a builder can still set fields.
    if (deferred_ || !scene_->loaded() || (engine && engine->buildDepth() > 0)) {
        scene_->pendingComponents_.emplace_back(c);
        return;
    }
    if (engine) engine->registry().IndexComponent(*c);
    // On an inactive object the component is indexed, but its Awake waits for
    // RefreshActiveInHierarchy.
    if (activeInHierarchy_) {
        c->RunAwake();
        c->RefreshLive();
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Component class " + type.name() + " cannot be added by name");
        return nullptr;
    }
    Component* c = type.create();
    Attach(std::unique_ptr<Component>(c));
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->pendingDestroy() && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view className) const {
    const TypeInfo* type = TypeInfo::Find(className);
    return type ? GetComponent(*type) : nullptr;
}

void GameObject::SendMessage(std::string_view operation, const Value& argument) {
    if (!activeInHierarchy_ || pendingDestroy_) return;
    // Components added by an operation miss this message, and those destroyed by one are skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || c->pendingDestroy()) continue;
        if (const OperationInfo* op = c->GetType().FindOperation(operation)) op->call(c, argument);
    }
}

// Receivers are fixed up front, but SendMessage checks again, so an object switched off by an
// earlier receiver gets nothing.
void GameObject::BroadcastMessage(std::string_view operation, const Value& argument) {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, false);
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs)
        if (GameObject* o = ref.get()) o->SendMessage(operation, argument);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::Current();
    return e ? e->registry().Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    return e ? e->registry().FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    return e ? e->registry().FindAllWithTag(tag) : std::vector<GameObject*>{};
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    Engine* e = Engine::Current();
    if (!object || !e) return;
    // The whole tree moves from its root, because children share their parent's scene: asking for
    // a grandchild also keeps its grandparent and every sibling.
    GameObject* root = object->transform_->root()->gameObject();
    Scene& persistent = e->scenes().persistent();
    if (root->scene_ == &persistent) return;
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree, true);
    for (GameObject* o : subtree)
        persistent.Adopt(o->scene_->Release(o));
}

}  // namespace titan
