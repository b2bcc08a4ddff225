/*
 * Turns a textual path into a value that can be read and perhaps written, or into an operation
 * with its receiver. Resolve splits the text with ParsePath, picks a starting point (the game
 * clock, a class-wide field or a live component) and walks the remaining segments, carrying a
 * Cursor with the current value, its kind and its setter. The value is read during the walk, while
 * the setter runs later, so setters bound to an object check that object again. Failures come back
 * as text in the result, and the walked part of the path is kept so the message shows where it
 * stopped.
 */
#include "app/DriverTarget.h"

#include <cctype>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace titan {
namespace {

// One step of the path. The indices stand in the order written, so `grid[1][2]` gives name "grid"
// and indices {1, 2}. A child step leaves them empty, because brackets there belong to the child's
// name.
struct Segment {
    std::string name;
    std::vector<int> indices;
    bool child = false;  // `/name`: a child object by name, not a member
};

// `Shop#2.items[3].name` parses to className "Shop", k 2 and the segments items {3} and name. k
// stays 0 when the path has no '#', which FindComponent takes as "no particular one".
struct ParsedPath {
    std::string className;
    int k = 0;
    std::vector<Segment> segments;
};

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Scans left to right with one index, i, and each branch either moves it forward or returns, so
// the loop ends. This checks the form of the path only; whether the class and members exist is
// left to Resolve.
std::optional<ParsedPath> ParsePath(std::string_view path, std::string& error) {
    ParsedPath out;
    size_t i = 0;
    const size_t n = path.size();
    while (i < n && IsNameChar(path[i]))
        out.className += path[i++];
    if (out.className.empty()) {
        error = "target '" + std::string(path) + "' does not start with a class name";
        return std::nullopt;
    }
    if (i < n && path[i] == '#') {
        ++i;
        size_t start = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(path[i])))
            ++i;
        // At most six digits are accepted, so stoi cannot overflow and throw. The length tests
        // must come before the conversion, since stoi also throws on an empty string. `#0` is
        // refused here because 0 is kept for "no number given".
        if (start == i || i - start > 6 ||
            (out.k = std::stoi(std::string(path.substr(start, i - start)))) < 1) {
            error = "target '" + std::string(path) + "': '#' needs a number from 1";
            return std::nullopt;
        }
    }
    while (i < n) {
        if (path[i] == '/') {
            // Object names hold blanks, brackets and dashes: a child's name runs to the next / or .
            ++i;
            Segment seg;
            seg.child = true;
            while (i < n && path[i] != '/' && path[i] != '.')
                seg.name += path[i++];
            if (seg.name.empty()) {
                error = "target '" + std::string(path) + "': empty child name after '/'";
                return std::nullopt;
            }
            out.segments.push_back(std::move(seg));
            continue;
        }
        // After the class name, a child name or a member with its indices, only '/' or '.' may
        // follow. `Shop[0]` therefore stops here with "unexpected '['".
        if (path[i] != '.') {
            error = "target '" + std::string(path) + "': unexpected '" + path[i] + "'";
            return std::nullopt;
        }
        ++i;
        Segment seg;
        while (i < n && IsNameChar(path[i]))
            seg.name += path[i++];
        if (seg.name.empty()) {
            error = "target '" + std::string(path) + "': empty member name";
            return std::nullopt;
        }
        // Several indices may follow one member, for lists inside lists.
        while (i < n && path[i] == '[') {
            size_t close = path.find(']', i);
            std::string_view digits =
                close == std::string_view::npos ? "" : path.substr(i + 1, close - i - 1);
            // Nine digits at most keep the index below 2147483647, so stoi cannot throw. An
            // unclosed '[' leaves digits empty and fails here too, which must happen before `close
            // + 1` is computed from npos and wraps to 0.
            bool numeric = !digits.empty() && digits.size() <= 9;
            for (char c : digits)
                numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
            if (!numeric) {
                error = "target '" + std::string(path) + "': a list index is a number in [ ]";
                return std::nullopt;
            }
            seg.indices.push_back(std::stoi(std::string(digits)));
            i = close + 1;
        }
        out.segments.push_back(std::move(seg));
    }
    return out;
}

// Accepts null, so callers can pass the result of a dynamic_cast directly. A component also counts
// as gone when its object is waiting to be destroyed, even if the component itself is not marked.
bool IsLive(const Component* c) {
    return c && c->IsAlive() && !c->pendingDestroy() && c->gameObject() && !c->gameObject()->pendingDestroy();
}

// The chain's current value, and how to write it back.
struct Cursor {
    // The kind is held apart from the value because a field's declared kind can say more than its
    // present value. An empty setter means the value cannot be written.
    Value value;
    ValueKind kind = ValueKind::None;
    std::function<bool(const Value&)> set;
};

// Reads the field at once and builds a setter for later. The owner is null for a class-wide field.
// The setter keeps a pointer to the FieldInfo, so the type's table must outlive the result.
Cursor FieldCursor(Object* owner, const FieldInfo& field) {
    Cursor c;
    c.value = field.get(owner);
    c.kind = field.kind;
    if (!field.readOnly) {
        // The setter holds a Ref instead of the raw pointer because the owner may be gone by the
        // time it runs; it then returns false. A class-wide field has no owner, so for it a null
        // object is passed on to the field.
        Ref<Object> ref(owner);
        const FieldInfo* f = &field;
        bool isStatic = field.isStatic;
        c.set = [ref, f, isStatic](const Value& v) {
            Object* o = ref.get();
            if (!o && !isStatic) return false;
            return f->set(o, v);
        };
    }
    return c;
}

// Names every scene object answers, whatever its components.
std::optional<Cursor> ObjectMember(GameObject& g, const std::string& name) {
    Ref<GameObject> ref(&g);
    Cursor c;
    // The two names read different things but write the same one: both setters call SetActive.
    // After `active` is set to true it can still read false while a parent is inactive.
    if (name == "active" || name == "activeSelf") {
        c.value = name == "active" ? g.activeInHierarchy() : g.activeSelf();
        c.kind = ValueKind::Bool;
        c.set = [ref](const Value& v) {
            auto b = v.AsBool();
            if (!ref || !b) return false;
            ref->SetActive(*b);
            return true;
        };
    } else if (name == "name") {
        c.value = g.name();
        c.kind = ValueKind::String;
        c.set = [ref](const Value& v) {
            auto s = v.AsString();
            if (!ref || !s) return false;
            ref->SetName(*s);
            return true;
        };
    } else if (name == "tag") {
        c.value = g.tag();
        c.kind = ValueKind::String;
        c.set = [ref](const Value& v) {
            auto s = v.AsString();
            if (!ref || !s) return false;
            ref->SetTag(*s);
            return true;
        };
    } else if (name == "layer") {
        c.value = g.layer();
        c.kind = ValueKind::Int;
        c.set = [ref](const Value& v) {
            auto i = v.AsInt();
            // Layers run from 0 to 31; a value outside that range is refused and the object keeps
            // its old layer.
            if (!ref || !i || *i < 0 || *i > 31) return false;
            ref->SetLayer(*i);
            return true;
        };
    } else if (name == "position") {
        c.value = g.transform()->position();
        c.kind = ValueKind::Vector3;
        c.set = [ref](const Value& v) {
            auto p = v.AsVector3();
            if (!ref || !p) return false;
            ref->transform()->SetPosition(*p);
            return true;
        };
    } else if (name == "gameObject") {
        // This reference and `transform` below get no setter: they can be followed further along
        // the path but not replaced.
        c.value = Value(static_cast<Object*>(&g));
        c.kind = ValueKind::Object;
    } else if (name == "transform") {
        c.value = Value(static_cast<Object*>(g.transform()));
        c.kind = ValueKind::Object;
    } else {
        return std::nullopt;
    }
    return c;
}

// The game clock, read-only.
std::optional<Cursor> TimeMember(const std::string& name) {
    // No branch gives the cursor a setter, which is what makes the clock read-only.
    Cursor c;
    c.kind = ValueKind::Float;
    if (name == "time")
        c.value = Time::time();
    else if (name == "timeScale")
        c.value = Time::timeScale();
    else if (name == "unscaledTime")
        c.value = Time::unscaledTime();
    else if (name == "deltaTime")
        c.value = Time::deltaTime();
    else if (name == "frameCount") {
        // The frame count is narrowed to int so that it fits the kind Int, the one clock member
        // that is not a Float.
        c.value = static_cast<int>(Time::frameCount());
        c.kind = ValueKind::Int;
    } else
        return std::nullopt;
    return c;
}

// A parameter of the animator's controller; a trigger reads as a bool, true until a transition
// takes it, and `set` to true pulls it.
std::optional<Cursor> AnimatorParam(Animator& animator, const std::string& name, std::string& error) {
    const AnimatorParameter* param = nullptr;
    std::string known;
    if (animator.controller()) {
        // The loop runs through all parameters even after a match, because it also collects the
        // names for the failure message.
        for (const AnimatorParameter& p : animator.controller()->parameters()) {
            if (p.name == name) param = &p;
            known += (known.empty() ? "" : ", ") + p.name;
        }
    }
    if (!param) {
        error = "has no parameter '" + name + "'" +
                (known.empty() ? std::string(" (it has none)") : " (it has " + known + ")");
        return std::nullopt;
    }
    Cursor c;
    c.value = animator.GetParameterValue(name);
    // Whatever is neither Float nor Int is declared Bool, which covers triggers as well as plain
    // bools.
    c.kind = param->type == AnimatorParameterType::Float ? ValueKind::Float
             : param->type == AnimatorParameterType::Int ? ValueKind::Int
                                                         : ValueKind::Bool;
    Ref<Animator> ref(&animator);
    c.set = [ref, name](const Value& v) { return ref && ref->SetParameterValue(name, v); };
    return c;
}

// Looks at direct children only and compares the whole name, case included. Among children that
// share a name the first in child order wins. Those waiting to be destroyed are passed over, so a
// replacement with the same name is found at once.
GameObject* ChildNamed(const GameObject& g, const std::string& name) {
    for (Transform* t : g.transform()->children()) {
        GameObject* child = t->gameObject();
        if (child && !child->pendingDestroy() && child->name() == name) return child;
    }
    return nullptr;
}

// What a script could have meant, for the failure message.
std::string ChildNames(const GameObject& g) {
    constexpr size_t kShown = 8;
    std::string names;
    size_t count = 0;
    for (Transform* t : g.transform()->children()) {
        GameObject* child = t->gameObject();
        if (!child || child->pendingDestroy()) continue;
        // The count goes on past the names shown, so the tail can say how many were left out: with
        // 11 children, 8 are named and " and 3 more" follows.
        if (count++ < kShown) names += (names.empty() ? "'" : ", '") + child->name() + "'";
    }
    if (count == 0) return "it has no children";
    if (count > kShown) names += " and " + std::to_string(count - kShown) + " more";
    return "its children: " + names;
}

// Gives messages such as "object 'Door'" or "Animator on 'Door'". The owner's name is left off
// when a component has no object.
std::string Describe(const Object* o) {
    if (auto* g = dynamic_cast<const GameObject*>(o)) return "object '" + g->name() + "'";
    if (auto* c = dynamic_cast<const Component*>(o))
        return c->GetType().name() + (c->gameObject() ? " on '" + c->gameObject()->name() + "'" : "");
    return "object";
}

// Leaves every field but the message at its default, so ok is false and there is neither setter
// nor operation.
DriverTargetResult Fail(std::string message) {
    DriverTargetResult r;
    r.error = std::move(message);
    return r;
}

}  // namespace

Component* DriverTarget::FindComponent(const TypeInfo& type, int k, std::string& error) {
    Engine* engine = Engine::Current();
    if (!engine) {
        error = "no engine is running";
        return nullptr;
    }
    // Dead components are filtered out before counting, so k numbers the live ones only. The same
    // k can name a different component after an earlier one is destroyed.
    std::vector<Component*> live;
    for (Component* c : engine->registry().AllOfType(type))
        if (IsLive(c)) live.push_back(c);
    // An explicit k takes that component whether or not its object is active: k = 3 returns
    // live[2]. It never falls back to another one, but reports how many there are.
    if (k > 0) {
        if (static_cast<size_t>(k) <= live.size()) return live[static_cast<size_t>(k) - 1];
        error = type.name() + "#" + std::to_string(k) + ": there are " + std::to_string(live.size()) +
                " live " + type.name() + " components";
        return nullptr;
    }
    // Without a number, the first component on an active object is preferred; if none is active,
    // the first live one is still returned, so scripts can reach inactive screens.
    for (Component* c : live)
        if (c->gameObject()->activeInHierarchy()) return c;
    if (!live.empty()) return live.front();
    error = "no live " + type.name() + " component";
    return nullptr;
}

// Values that are not references, and references to something being destroyed, both give null, so
// callers need a single check.
GameObject* DriverTarget::ObjectOf(const Value& value) {
    Object* o = value.AsObject();
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->pendingDestroy() ? nullptr : g;
    if (auto* c = dynamic_cast<Component*>(o); IsLive(c)) return c->gameObject();
    return nullptr;
}

Component* DriverTarget::ComponentOf(const Value& value, std::string_view className) {
    const TypeInfo* type = TypeInfo::Find(className);
    if (!type) return nullptr;
    // The value's own component is tried first, and IsA lets a derived class answer for its base.
    // Otherwise the search moves to the object, so a reference to one component can lead to
    // another beside it.
    if (auto* c = dynamic_cast<Component*>(value.AsObject()); IsLive(c) && c->GetType().IsA(*type)) return c;
    GameObject* g = ObjectOf(value);
    return g ? g->GetComponent(*type) : nullptr;
}

// In Read mode the result carries the value, its kind and perhaps a setter; in Call mode it
// carries an operation and, unless that is class-wide, its receiver. Callers must test ok first,
// since the other fields hold defaults after a failure.
DriverTargetResult DriverTarget::Resolve(std::string_view path, Mode mode) {
    std::string error;
    auto parsed = ParsePath(path, error);
    if (!parsed) return Fail(error);
    std::string where = parsed->className + (parsed->k ? "#" + std::to_string(parsed->k) : "");
    const auto& segs = parsed->segments;
    Cursor cur;
    size_t next = 0;

    const TypeInfo* type = TypeInfo::Find(parsed->className);
    // The clock stands in only when no registered class is called Time and no number was given, so
    // `Time#1.time` fails as an unknown class.
    if (!type && parsed->className == "Time" && !parsed->k) {
        std::optional<Cursor> t;
        if (!segs.empty() && !segs[0].child) t = TimeMember(segs[0].name);
        if (!t)
            return Fail(
                "Time has " +
                std::string(segs.empty() ? "no value of its own" : "no member '" + segs[0].name + "'") +
                " (time, timeScale, unscaledTime, deltaTime, frameCount)");
        if (mode == Mode::Call) return Fail(std::string(path) + " is not an operation");
        cur = std::move(*t);
        where += "." + segs[0].name;
        next = 1;
    } else if (!type) {
        return Fail("unknown class '" + parsed->className + "'");
    }

    // A class-wide first member needs no component at all.
    const FieldInfo* staticField = nullptr;
    const OperationInfo* staticOp = nullptr;
    if (type && !segs.empty() && !segs[0].child) {
        if (const FieldInfo* f = type->FindField(segs[0].name); f && f->isStatic) staticField = f;
        if (const OperationInfo* op = type->FindOperation(segs[0].name); op && op->isStatic) staticOp = op;
    }
    // A class-wide operation directly after the class name is settled here, before any component
    // is looked for, so it can be called when none is alive. The receiver stays null.
    if (mode == Mode::Call && segs.size() == 1 && segs[0].indices.empty() && staticOp) {
        DriverTargetResult r;
        r.ok = true;
        r.operation = staticOp;
        return r;
    }
    if (!type) {
        // Time, set up above.
    } else if (staticField) {
        cur = FieldCursor(nullptr, *staticField);
        where += "." + segs[0].name;
        next = 1;
    } else {
        // Reached only when the first member is not class-wide. The component becomes the starting
        // value and next stays 0, so the loop below looks up the first segment on it.
        Component* c = FindComponent(*type, parsed->k, error);
        if (!c) return Fail(error);
        cur.value = Value(static_cast<Object*>(c));
        cur.kind = ValueKind::Object;
    }

    for (size_t s = next; s < segs.size(); ++s) {
        const Segment& seg = segs[s];
        const bool last = s + 1 == segs.size();
        // This has to come before the object check, which would reject a list. An object with its
        // own member called `count` is not affected, as the test is on the current value being a
        // list. The setter is cleared because a length cannot be assigned.
        if (seg.name == "count" && seg.indices.empty() && cur.value.kind() == ValueKind::List) {
            cur.value = static_cast<int>(cur.value.AsList()->size());
            cur.kind = ValueKind::Int;
            cur.set = nullptr;
            where += ".count";
            continue;
        }
        // The test uses the value's actual kind, not the declared one, since only a value that
        // really is a reference can be walked further.
        if (cur.value.kind() != ValueKind::Object)
            return Fail(where + " is " +
                        (cur.value.IsNone() ? std::string("null")
                         : cur.value.kind() == ValueKind::List
                             ? "a list"
                             : "a " + std::string(ValueKindName(cur.value.kind()))) +
                        (seg.child ? ", it has no child '" : ", it has no member '") + seg.name + "'");
        Object* o = cur.value.AsObject();
        // A reference can outlast its target. Objects and components on their way out are treated
        // as null here, so no later step reads from them.
        if (o) {
            auto* g = dynamic_cast<GameObject*>(o);
            auto* comp = dynamic_cast<Component*>(o);
            if ((g && g->pendingDestroy()) || (comp && !IsLive(comp))) o = nullptr;
        }
        if (!o) return Fail(where + " is null (no member '" + seg.name + "')");

        // For a component, g is the object that carries it, so the object's names, children and
        // neighbouring components can be reached from either. Both stay null for an Object that is
        // neither.
        auto* comp = dynamic_cast<Component*>(o);
        GameObject* g = comp ? comp->gameObject() : dynamic_cast<GameObject*>(o);

        if (seg.child) {
            if (!g) return Fail(where + " is not a scene object (no child '" + seg.name + "')");
            GameObject* child = ChildNamed(*g, seg.name);
            if (!child)
                return Fail(where + ": " + Describe(g) + " has no child '" + seg.name + "' (" +
                            ChildNames(*g) + ")");
            // The cursor is reset first so that the setter of the previous step does not stay
            // attached to the child.
            cur = Cursor();
            cur.value = Value(static_cast<Object*>(child));
            cur.kind = ValueKind::Object;
            where += "/" + seg.name;
            continue;
        }

        // Only the last segment can name an operation; those before it are walked as reads. A
        // component is asked first, and if it lacks the operation the search goes on through its
        // object's components, because g is set for it too.
        if (mode == Mode::Call && last && seg.indices.empty()) {
            DriverTargetResult r;
            if (comp) {
                if (const OperationInfo* op = comp->GetType().FindOperation(seg.name)) {
                    r.ok = true;
                    r.operation = op;
                    if (!op->isStatic) r.receiver = Ref<Object>(comp);
                    return r;
                }
            }
            // On an object, the first component that has the operation receives it.
            if (g) {
                for (const auto& owned : g->components()) {
                    if (!IsLive(owned.get())) continue;
                    if (const OperationInfo* op = owned->GetType().FindOperation(seg.name)) {
                        r.ok = true;
                        r.operation = op;
                        if (!op->isStatic) r.receiver = Ref<Object>(owned.get());
                        return r;
                    }
                }
            }
            return Fail(Describe(o) + " has no operation '" + seg.name + "'");
        }

        // The order of the lookups decides which meaning wins: the component's own field, then an
        // animator's `param`, then the object's built-in names, then a component class. A
        // component field called `name` therefore hides the object's name.
        std::optional<Cursor> found;
        if (comp) {
            if (const FieldInfo* f = comp->GetType().FindField(seg.name)) found = FieldCursor(comp, *f);
        }
        auto* animator = dynamic_cast<Animator*>(comp);
        if (!found && animator && seg.name == "param" && seg.indices.empty()) {
            if (last || segs[s + 1].child)
                return Fail(where + ".param needs a parameter name: " + where + ".param.NAME");
            // The parameter name is a segment of its own and is consumed here, so the loop does
            // not look it up as a member. The test above makes sure that it exists and is not a
            // child step.
            const Segment& param = segs[++s];
            std::string why;
            found = AnimatorParam(*animator, param.name, why);
            if (!found) return Fail(where + ": " + Describe(animator) + " " + why);
            cur = std::move(*found);
            where += ".param." + param.name;
            // The `continue` below skips the index loop, so indices on a parameter have to be
            // refused here.
            if (!param.indices.empty()) return Fail(where + " is not a list");
            continue;
        }
        if (!found && g) found = ObjectMember(*g, seg.name);
        if (!found && g) {
            if (TypeInfo::Find(seg.name)) {
                Component* other = g->GetComponent(seg.name);
                if (!other) return Fail(where + ": " + Describe(g) + " has no " + seg.name + " component");
                Cursor c;
                c.value = Value(static_cast<Object*>(other));
                c.kind = ValueKind::Object;
                found = c;
            }
        }
        if (!found) {
            // Gives a clearer message when a script reads something that can only be called.
            if (comp && comp->GetType().FindOperation(seg.name))
                return Fail(where + "." + seg.name + " is an operation: use call");
            return Fail(where + ": " + (comp ? comp->GetType().name() : Describe(o)) + " has no member '" +
                        seg.name + "'");
        }
        cur = std::move(*found);
        where += "." + seg.name;

        // Each index goes one list deeper: for `grid[1][2]` the first pass makes the row the
        // current value and the second takes the entry from that row.
        for (int index : seg.indices) {
            const ValueList* list = cur.value.AsList();
            if (!list) return Fail(where + " is not a list");
            if (static_cast<size_t>(index) >= list->size())
                return Fail(where + "[" + std::to_string(index) + "]: index out of range (count " +
                            std::to_string(list->size()) + ")");
            // The entry is filled in completely before it replaces cur, because list was obtained
            // from cur's value. A list declares no kind for its entries, so the entry's own
            // present kind is used.
            Cursor entry;
            entry.value = (*list)[static_cast<size_t>(index)];
            entry.kind = entry.value.kind();
            if (cur.set) {
                // An entry is written by writing its whole list back.
                ValueList copy = *list;
                auto setList = cur.set;
                size_t at = static_cast<size_t>(index);
                // The copy is taken when the path is resolved, and a write puts back that whole
                // list with one entry changed. For nested lists the calls chain: setting
                // `grid[1][2]` changes the row, whose setter puts it into the outer list and
                // writes the field. It is mutable because it edits its captured copy.
                entry.set = [copy, setList, at](const Value& v) mutable {
                    copy[at] = v;
                    return setList(Value(copy));
                };
            }
            cur = std::move(entry);
            where += "[" + std::to_string(index) + "]";
        }
    }

    // The path ended on a value, for example a bare class name or a list entry, so there is
    // nothing to call.
    if (mode == Mode::Call) return Fail(std::string(path) + " is not an operation");
    DriverTargetResult r;
    r.ok = true;
    r.value = std::move(cur.value);
    r.kind = cur.kind;
    r.set = std::move(cur.set);
    return r;
}

}  // namespace titan
