#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A resumable routine: a C++20 coroutine that waits in seconds of engine time.
//   Routine showPanel() { co_await Wait{0.5f}; ... }
// Started with Component::startRoutine; the World resumes it when its wait is over and
// destroys it (without resuming) when its component's object is destroyed.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait. Rethrows what the routine threw.
    void resume() {
        handle_.resume();
        if (auto e = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(e);
    }
    float waitSeconds() const { return handle_.promise().waitSeconds; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// co_await Wait{seconds}: resumes once that much engine time has passed (0: the next frame).
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace engine
