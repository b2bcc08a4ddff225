#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassBinder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace titan::test {

// A component with one member of every shape a script reaches: plain values, a list, a list of
// object references, references to an object and to another component, a class-wide value.
class DriverProbe : public Component {
    TITAN_COMPONENT(DriverProbe, Component)

public:
    static void Bind(ClassBinder<DriverProbe>& b);

    int count = 0;
    float speed = 1.5f;
    std::string label = "probe";
    bool flag = false;
    Vector3 offset{1.0f, 2.0f, 3.0f};
    std::vector<int> scores;
    std::vector<Ref<GameObject>> slots;
    Ref<GameObject> target;
    Ref<DriverProbe> partner;
    static inline int total = 0;

    int doubled() const { return count * 2; }
    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Rename(std::string text) { label = std::move(text); }
    void Shout(std::string text) { Log::Info(text); }
    static void AddToTotal(int n) { total += n; }
};

}  // namespace titan::test
