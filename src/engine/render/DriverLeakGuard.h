#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace titan {

// The display and graphics driver libraries keep some allocations for the life of the process
// (and unload before the leak check can name them); sanitizer builds must not report those as
// ours. Wrap calls that set up windows, contexts and shaders.
class DriverLeakGuard {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverLeakGuard() {
        __lsan_disable();
    }
    ~DriverLeakGuard() {
        __lsan_enable();
    }
#else
    // User-provided so that a guard is never reported as an unused variable.
    DriverLeakGuard() {}
    ~DriverLeakGuard() {}
#endif
    DriverLeakGuard(const DriverLeakGuard&) = delete;
    DriverLeakGuard& operator=(const DriverLeakGuard&) = delete;
};

}  // namespace titan
