#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log back; echoing every line would bury the failures.
    titan::Log::SetEcho(getenv("TITAN_LOG_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
