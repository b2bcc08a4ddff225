#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DriverScript.h"

namespace titan {

class Driver;

// The script's commands by name: checks each line's argument count and runs it.
class DriverCommands {
public:
    using Args = std::vector<std::string>;
    using Result = std::optional<std::string>;  // the failure, or nullopt

    static Result Execute(Driver& driver, const DriverLine& line);
    static bool IsCommand(std::string_view name);
    // Every command with its usage and a line saying what it does, then how targets are written.
    static std::string Help();

    // How many frames of 1/60 s make up `seconds` of game time (at least the whole of it).
    static int64_t FramesFor(float seconds);
};

}  // namespace titan
