#include "engine/render/XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace titan::test {

namespace {
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}
}  // namespace

XvfbDisplay::XvfbDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        available_ = true;
        return;
    }
    int number = -1;
    for (int n = 90; n < 200; ++n) {
        const std::string id = std::to_string(n);
        if (!Exists("/tmp/.X11-unix/X" + id) && !Exists("/tmp/.X" + id + "-lock")) {
            number = n;
            break;
        }
    }
    if (number < 0) {
        why_ = "no free X display number";
        return;
    }
    const std::string name = ":" + std::to_string(number);
    std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        server_ = -1;
        why_ = "Xvfb is not installed";
        return;
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 100 && !Exists(socket); ++i) {
        int status = 0;
        if (waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            why_ = "Xvfb exited at start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!Exists(socket)) {
        why_ = "Xvfb did not open its socket";
        return;
    }
    setenv("DISPLAY", name.c_str(), 1);
    available_ = true;
}

XvfbDisplay::~XvfbDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
    unsetenv("DISPLAY");
}

}  // namespace titan::test
