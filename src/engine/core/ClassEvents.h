#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace titan {

// Class-wide events by name ("Enemy_Controller.enemyDeath"), filled in by the classes when they
// are bound, so a tool such as the automation driver can count raises without knowing the class.
class ClassEvents {
public:
    // Counts the raises of one event from its start. Clearing the event (a restart does) drops it.
    class Watch {
    public:
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

        int count() const { return *count_; }
        // False once the event dropped its subscribers; the count then stands still.
        bool live() const { return count_.use_count() > 1; }

    private:
        friend class ClassEvents;
        Watch() = default;
        // Shared with the subscribed handler: when the event lets the handler go, only this is left.
        std::shared_ptr<int> count_ = std::make_shared<int>(0);
        std::function<void()> unsubscribe_;
    };

    template <class... Args>
    static void Register(std::string_view className, std::string_view eventName, Event<Args...>& event) {
        Add(std::string(className) + "." + std::string(eventName),
            [&event](const std::shared_ptr<int>& count) -> std::function<void()> {
                const auto token = event.Subscribe([count](Args...) { ++*count; });
                return [&event, token] { event.Unsubscribe(token); };
            });
    }

    // Null when no event has the name.
    static std::unique_ptr<Watch> Start(std::string_view name);
    static std::vector<std::string> Names();  // sorted

private:
    using Subscriber = std::function<std::function<void()>(const std::shared_ptr<int>&)>;
    static void Add(std::string name, Subscriber subscribe);
};

}  // namespace titan
