#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

// A timed routine: a coroutine that returns Routine and waits with
// co_await NextFrame{}, Seconds{s}, RealSeconds{s}, a named Until, or
// another Routine (which then runs as a nested part of this one).
// Started through Component::StartRoutine, its first step runs inside the
// starting call.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until };

struct RoutineState {
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    int64_t suspendFrame = 0;
    double resumeAt = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame whose game time is at or after now + seconds.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when game time has reached `time`, else on the first later
// frame whose game time is at or after it. The loop knows when that is due
// and may sleep until then, which it cannot for an Until on the clock.
struct TimeAt {
    double time;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// As Seconds, in unscaled time.
struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate holds, else on the first later frame in
// which it holds. Await it by name: `Until arrived{pred}; co_await arrived;`.
// GCC 12 destroys a lambda written inside a co_await operand twice (a capture
// that owns something is then freed twice), so awaiting a temporary Until is a
// compile error here: its members take only lvalues. tools/lint checks the
// tree for lambdas inside co_await operands.
class Until {
public:
    explicit Until(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() & { return predicate_(); }
    void await_suspend(Routine::Handle h) & noexcept;
    void await_resume() & noexcept {}

private:
    std::function<bool()> predicate_;
};

// A weak handle to a started routine; empty when the routine ended inside its start.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const std::shared_ptr<RoutineState>& s) : state_(s) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return state_.lock() == o.state_.lock(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
