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

    // Something the player must be told at start-up (a damaged save moved aside, an unwritable
    // folder); the front end shows it. Empty when all is well.
    static inline std::string startupNotice;

private:
    static int Run(const AppOptions& options);
};

}  // namespace titan
