#pragma once

#include <optional>
#include <string>
#include <vector>

namespace titan {

class Driver;

// The commands that move the player and put things in the level: look-at, teleport, teleport-to
// and spawn. The player is the level controller's active form, else the object tagged "Player".
class DriverPlayer {
public:
    using Args = std::vector<std::string>;
    using Result = std::optional<std::string>;

    static constexpr float kClearance = 2.0f;  // metres free round a player without a character controller

    static Result LookAt(Driver& driver, const Args& args);
    static Result Teleport(Driver& driver, const Args& args);
    static Result TeleportTo(Driver& driver, const Args& args);
    static Result Spawn(Driver& driver, const Args& args);
};

}  // namespace titan
