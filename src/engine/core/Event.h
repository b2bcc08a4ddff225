#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace titan {

// A class-wide event. Subscribing returns a token for unsubscribing; raising with no
// subscriber does nothing; handlers may unsubscribe (themselves or others) while it is raised.
template <class... Args>
class Event {
public:
    using Token = uint64_t;
    using Handler = std::function<void(Args...)>;

    Token Subscribe(Handler handler) {
        Token token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : handlers_) {
            if (entry.token == token) entry.token = 0;
        }
        if (raising_ == 0) Sweep();
    }

    void Raise(Args... args) {
        ++raising_;
        // Handlers added during the raise wait for the next one.
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            Handler handler = handlers_[i].handler;  // a copy: the handler may unsubscribe itself
            handler(args...);
        }
        if (--raising_ == 0) Sweep();
    }

    size_t subscriberCount() const {
        size_t n = 0;
        for (auto& entry : handlers_)
            n += entry.token != 0;
        return n;
    }

    void Clear() {
        for (auto& entry : handlers_)
            entry.token = 0;
        if (raising_ == 0) Sweep();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Sweep() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace titan
