// Stepwise routines: C++20 coroutines that the scene resumes between frames.
//
// A routine is a function returning Routine that uses
//   co_await WaitFrame{};          // resume in the next frame
//   co_await WaitSeconds{0.3};     // resume once 0.3 s of scaled time passed
//   co_await otherRoutine();       // run a nested routine to its end
// Component::startRoutine runs its first step at once and hands it to the
// scene, which resumes it in the routine phase of later frames. A routine
// stops when its component's object is hidden or destroyed.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a running routine waits for; shared by the routine and its nested routines.
struct RoutineState {
    enum class Wait { None, Frame, Seconds };
    Wait wait = Wait::None;
    std::uint64_t frameStamp = 0;  // frame in which it suspended
    double seconds = 0;            // requested wait (Seconds), turned into `until` by the scene
    double until = 0;              // scaled time to resume at (Seconds)
    std::coroutine_handle<> current;  // innermost suspended coroutine
    bool finished = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it as a nested step of the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        handle_.promise().state = parent.promise().state;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Suspends the routine until the next frame's routine phase.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Suspends the routine for a number of seconds of scaled time.
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
