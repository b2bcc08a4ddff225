#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ClassEvents.h"

namespace titan {

// The script's watches on named class-wide events (`watch-event`), counted across restarts.
class DriverEvents {
public:
    // Counts `name` from zero, from now on; false with a message naming the known events.
    bool Watch(const std::string& name, std::string& error);
    // The raises since `name` (or, when empty, the last watched event) was watched.
    std::optional<int> Count(const std::string& name, std::string& error) const;
    // After a restart has cleared every event: subscribe again, keeping the counts.
    void Rearm();

private:
    struct Entry {
        std::string name;
        int before = 0;  // raises counted by watches a restart ended
        std::unique_ptr<ClassEvents::Watch> watch;
    };
    std::vector<Entry> entries_;  // the last watched last
};

}  // namespace titan
