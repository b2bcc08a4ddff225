#pragma once

#include <string>

#include "app/AppOptions.h"

namespace titan {

// The program: reads the command line, opens the store, registers the content and runs the
// game headless, in a window, or under the automation driver.
class App {
public:
    // Returns the process exit code.
    static int Main(int argc, char** argv);

private:
    static int Run(const AppOptions& options);
};

}  // namespace titan
