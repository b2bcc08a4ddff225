/*
 * Collects reset functions and runs them in the order registered; the list is built on first use,
 * so static initializers can register.
 */
#include "engine/core/ClassWideReset.h"

#include <vector>

namespace titan {
namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void ClassWideReset::Register(std::function<void()> reset) {
    Hooks().push_back(std::move(reset));
}

void ClassWideReset::ResetAll() {
    for (auto& hook : Hooks())
        hook();
}

}  // namespace titan
