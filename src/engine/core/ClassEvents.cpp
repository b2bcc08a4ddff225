/*
 * Keeps a table from event names to subscribe functions. Start looks a name up, subscribes a
 * counter and stores the returned undo function in the Watch, whose destructor calls it.
 */
#include "engine/core/ClassEvents.h"

#include <map>

namespace titan {
namespace {

using Subscribe = std::function<std::function<void()>(const std::shared_ptr<int>&)>;

std::map<std::string, Subscribe, std::less<>>& Table() {
    // Filled during static start-up by the classes' bindings, so built on first use.
    static std::map<std::string, Subscribe, std::less<>> table;
    return table;
}

}  // namespace

ClassEvents::Watch::~Watch() {
    // Once the event has dropped the handler there is nothing left to unsubscribe.
    if (unsubscribe_ && live()) unsubscribe_();
}

void ClassEvents::Add(std::string name, Subscriber subscribe) {
    // Adding a name again replaces its earlier entry.
    Table()[std::move(name)] = std::move(subscribe);
}

std::unique_ptr<ClassEvents::Watch> ClassEvents::Start(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    std::unique_ptr<Watch> watch(new Watch());
    watch->unsubscribe_ = it->second(watch->count_);
    return watch;
}

std::vector<std::string> ClassEvents::Names() {
    std::vector<std::string> names;
    for (const auto& [name, subscribe] : Table())
        names.push_back(name);
    return names;
}

}  // namespace titan
