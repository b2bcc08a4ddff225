/*
 * Maintains lookup tables by tag, name and class, and drives the start and update passes over
 * components with callbacks. The tables hold maps keyed by instance id, so searches meet lower ids
 * first. A newly indexed component waits in pendingStart_ until RunStarts marks it started, and
 * the update passes skip it until then. Removal leaves a null slot in behaviours_, so positions
 * stay put during a pass; Compact closes the gaps and belongs between passes.
 */
#include "engine/core/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace titan {

void ObjectRegistry::IndexObject(GameObject& object) {
    // The flag makes repeated calls harmless and tells Rename and Retag whether there are entries
    // to move.
    if (object.indexed_) return;
    object.indexed_ = true;
    byTag_[object.tag()][object.instanceId()] = &object;
    byName_[object.name()][object.instanceId()] = &object;
}

void ObjectRegistry::UnindexObject(GameObject& object) {
    if (!object.indexed_) return;
    object.indexed_ = false;
    // The entries are found through the current tag and name, so a change to either must go
    // through Retag or Rename first, or the old entry would stay behind.
    if (auto it = byTag_.find(object.tag()); it != byTag_.end()) it->second.erase(object.instanceId());
    if (auto it = byName_.find(object.name()); it != byName_.end()) it->second.erase(object.instanceId());
}

// Call after the name has changed: the old entry is found by oldName, the new one is filed under
// object.name(). Objects not indexed are skipped, as IndexObject will read the new name anyway.
void ObjectRegistry::Rename(GameObject& object, const std::string& oldName) {
    if (!object.indexed_) return;
    if (auto it = byName_.find(oldName); it != byName_.end()) it->second.erase(object.instanceId());
    byName_[object.name()][object.instanceId()] = &object;
}

void ObjectRegistry::Retag(GameObject& object, const std::string& oldTag) {
    if (!object.indexed_) return;
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) it->second.erase(object.instanceId());
    byTag_[object.tag()][object.instanceId()] = &object;
}

void ObjectRegistry::IndexComponent(Component& component) {
    const TypeInfo* root = &Component::StaticType();
    // Files the component under its own class and each base below Component, so a search for a
    // base class finds subclasses without a walk. Component itself gets no entry.
    for (const TypeInfo* t = &component.GetType(); t && t != root; t = t->base())
        byType_[t][component.instanceId()] = &component;
    // SIZE_MAX marks a component that is not in behaviours_, which prevents a second slot.
    if (component.callbacks_ && component.behaviourIndex_ == SIZE_MAX) {
        component.behaviourIndex_ = behaviours_.size();
        behaviours_.push_back(&component);
        // A component that is indexed again after having started is queued too, but RunStarts
        // drops it because started_ is set.
        pendingStart_.push_back(&component);
        component.addedFrame_ = Time::frameCount();
    }
}

void ObjectRegistry::UnindexComponent(Component& component) {
    const TypeInfo* root = &Component::StaticType();
    for (const TypeInfo* t = &component.GetType(); t && t != root; t = t->base()) {
        if (auto it = byType_.find(t); it != byType_.end()) it->second.erase(component.instanceId());
    }
    if (component.behaviourIndex_ != SIZE_MAX) {
        // Erasing here would shift later components and make their stored behaviourIndex_ wrong,
        // as well as disturb a running pass.
        behaviours_[component.behaviourIndex_] = nullptr;
        component.behaviourIndex_ = SIZE_MAX;
        hasHoles_ = true;
        // Only a component that has not started can still be waiting, so the linear search is
        // skipped for the rest.
        if (!component.started_)
            std::replace(pendingStart_.begin(), pendingStart_.end(), &component,
                         static_cast<Component*>(nullptr));
    }
}

GameObject* ObjectRegistry::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    // Inactive objects and those awaiting destruction are passed over, so the result is the lowest
    // id among the usable ones.
    for (auto& [id, obj] : it->second)
        if (obj->activeInHierarchy() && !obj->pendingDestroy()) return obj;
    return nullptr;
}

std::vector<GameObject*> ObjectRegistry::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (auto& [id, obj] : it->second)
        if (obj->activeInHierarchy() && !obj->pendingDestroy()) out.push_back(obj);
    return out;
}

GameObject* ObjectRegistry::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    // Look the last segment up by name, then check the ancestors against the rest.
    size_t slash = path.rfind('/');
    // For "/Root/Arm/Hand" the leaf is "Hand" and parents is "Root/Arm"; a plain name leaves
    // parents empty.
    std::string leaf(slash == std::string_view::npos ? path : path.substr(slash + 1));
    std::string_view parents = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    auto it = byName_.find(leaf);
    if (it == byName_.end()) return nullptr;
    for (auto& [id, obj] : it->second) {
        if (!obj->activeInHierarchy() || obj->pendingDestroy()) continue;
        Transform* t = obj->transform()->parent();
        std::string_view rest = parents;
        bool ok = true;
        // Consumes the path from right to left while t climbs: "Arm" is compared with the parent,
        // then "Root" with the grandparent.
        while (!rest.empty()) {
            size_t cut = rest.rfind('/');
            std::string_view part = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
            if (!t || t->gameObject()->name() != part) {
                ok = false;
                break;
            }
            t = t->parent();
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
        }
        // With a leading slash the climb must have run out of parents; without one the path may
        // match at any depth.
        if (!ok || (rooted && t)) continue;
        return obj;
    }
    return nullptr;
}

Component* ObjectRegistry::FindFirst(const TypeInfo& type, bool includeInactive) const {
    auto it = byType_.find(&type);
    if (it == byType_.end()) return nullptr;
    for (auto& [id, c] : it->second) {
        // Components awaiting destruction are skipped even when includeInactive is set.
        if (c->pendingDestroy()) continue;
        if (includeInactive || c->gameObject()->activeInHierarchy()) return c;
    }
    return nullptr;
}

std::vector<Component*> ObjectRegistry::FindAll(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    auto it = byType_.find(&type);
    if (it == byType_.end()) return out;
    for (auto& [id, c] : it->second) {
        if (c->pendingDestroy()) continue;
        if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(c);
    }
    return out;
}

std::vector<Component*> ObjectRegistry::AllOfType(const TypeInfo& type) const {
    std::vector<Component*> out;
    auto it = byType_.find(&type);
    if (it == byType_.end()) return out;
    for (auto& [id, c] : it->second)
        out.push_back(c);
    return out;
}

void ObjectRegistry::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> list;
    // Taking the queue first lets Start add components freely: they land in the emptied
    // pendingStart_ and are looked at in a later call, not in this loop.
    list.swap(pendingStart_);
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->started_ || !c->IsAlive()) continue;
        // A component waits for a later frame than the one it was added in, and for being live.
        if (c->addedFrame_ >= frame || !c->live_) {
            // Requeued for the next call. A component added in frame 10 can start in frame 11 at
            // the earliest, and one that is not live keeps waiting.
            pendingStart_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void ObjectRegistry::RunFixedUpdate() {
    // Indexing with a fresh size check survives callbacks that append to behaviours_, where a
    // reallocation would invalidate iterators. Components appended during the pass are reached but
    // skipped, as they have not started.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->live_) c->FixedUpdate();
    }
}

void ObjectRegistry::RunUpdate() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        // Read anew from the list, so a component unindexed earlier in this pass shows up as null.
        Component* c = behaviours_[i];
        if (c && c->started_ && c->live_) c->Update();
    }
}

void ObjectRegistry::RunLateUpdate() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->live_) c->LateUpdate();
    }
}

void ObjectRegistry::Compact() {
    if (hasHoles_) {
        size_t out = 0;
        // Packs in place and keeps the order; out never passes the read position, so no unread
        // slot is overwritten. With [A, null, C], C moves from slot 2 to 1 and its behaviourIndex_
        // follows.
        for (Component* c : behaviours_) {
            if (!c) continue;
            c->behaviourIndex_ = out;
            behaviours_[out++] = c;
        }
        behaviours_.resize(out);
        hasHoles_ = false;
    }
    // hasHoles_ speaks only for behaviours_, so the start queue is swept on each call.
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                        pendingStart_.end());
}

void ObjectRegistry::Clear() {
    byTag_.clear();
    byName_.clear();
    byType_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    hasHoles_ = false;
}

}  // namespace titan
