/*
 * Starts helper programs without waiting for them and remembers their process ids, which
 * ReapFinished later checks and drops. A hook, when set, takes over the start entirely, so nothing
 * is spawned or recorded.
 */
#include "engine/services/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace titan {
namespace {
ProcessLauncher::Hook gHook;
std::vector<pid_t> gChildren;
}  // namespace

bool ProcessLauncher::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    if (gHook) return gHook(argv);
    ReapFinished();
    // These pointers borrow the strings in argv, which must stay alive through the call. The
    // closing null marks the end of the vector.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, so strerror gets rc and not errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Warning("Could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    gChildren.push_back(pid);
    return true;
}

bool ProcessLauncher::OnPath(std::string_view program) {
    if (program.empty()) return false;
    // A name containing a slash is a path and is tested as it stands, without a PATH search.
    if (program.find('/') != std::string_view::npos) return access(std::string(program).c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry means the current folder: "/usr/bin::/bin" tries /usr/bin, then ".", then
        // /bin.
        if (dir.empty()) dir.assign(1, '.');
        dir.append("/").append(program);
        if (access(dir.c_str(), X_OK) == 0) return true;
    }
    return false;
}

void ProcessLauncher::SetHook(Hook hook) {
    gHook = std::move(hook);
}

void ProcessLauncher::ReapFinished() {
    std::erase_if(gChildren, [](pid_t pid) {
        int status = 0;
        // Returns 0 while the child still runs, which keeps it listed. ECHILD means there is
        // nothing left to collect. Asking by pid leaves children started elsewhere alone.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace titan
