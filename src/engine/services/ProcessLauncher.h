#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

// Starts helper programs (xdg-open, notify-send) with an argument vector through posix_spawnp:
// never through a shell, so nothing in an address or a message is ever interpreted.
class ProcessLauncher {
public:
    using Hook = std::function<bool(const std::vector<std::string>& argv)>;

    // argv[0] is the program, looked up on PATH. Returns whether it started; does not wait for it.
    static bool Spawn(const std::vector<std::string>& argv);
    static bool OnPath(std::string_view program);
    // Tests: receive the argument vector instead of starting anything. An empty hook restores spawning.
    static void SetHook(Hook hook);
    static void ReapFinished();  // collects exited children so none linger as zombies
};

}  // namespace titan
