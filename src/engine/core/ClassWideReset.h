#pragma once

#include <functional>

namespace titan {

// Class-wide values (instances, selection records, counters) outlive scenes but not the app.
// Each class registers how to put its values back; a restart of the app (and a test fixture)
// calls ResetAll.
class ClassWideReset {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace titan
