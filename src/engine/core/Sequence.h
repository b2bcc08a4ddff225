#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace titan {

struct SequenceState;

// A timed sequence: a C++20 coroutine owned by the component that starts it.
//   Sequence Foo::Blink() { co_await Wait(1.0f); ...; co_await NextFrame(); }
//   StartSequence(Blink());
// Starting runs it at once up to its first wait. It ends when it returns, when stopped, or when
// its component is destroyed or its object deactivated.
class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // `co_await Child()` starts the child at once and resumes when it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// A weak handle to a running sequence.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop();
    const std::weak_ptr<SequenceState>& state() const { return state_; }

    // `co_await handle` waits until that sequence has ended.
    struct Awaiter {
        std::weak_ptr<SequenceState> target;
        bool await_ready() const noexcept;
        void await_suspend(Sequence::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::weak_ptr<SequenceState> state_;
};

enum class WaitKind { None, Scaled, Realtime, NextFrame, Fixed, Until, Child };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits in scaled time: frozen while the time scale is 0.
WaitAwaiter Wait(float seconds);
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
// Resumes right after the next physics step.
WaitAwaiter WaitFixed();
// GCC 12 destroys a lambda temporary that captures owning objects (shared pointers, strings)
// twice inside a co_await expression: for such conditions loop on NextFrame() instead
// (`while (!load.isDone()) co_await NextFrame();`).
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace titan
