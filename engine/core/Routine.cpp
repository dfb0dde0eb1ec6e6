/*
 * Suspends routines by noting in RoutineState what they wait for, and passes control between a
 * routine and one it awaits. A timed wait only fills in the kind, the frame and a deadline or
 * predicate, which the scheduler tests later. Nested routines share their root's state, whose
 * current names the innermost coroutine, the one to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Moved back before the parent runs, or the next resume would hit the finished child.
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    // A root has no one to go on with, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->current = handle_;
    return handle_;
}

void Routine::await_resume() {
    // An error kept by the child's promise surfaces at the parent's co_await.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Frame;
    s->suspendFrame = Time::frameCount();
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Seconds;
    s->suspendFrame = Time::frameCount();
    // At game time 10, Seconds{2.5} is due at 12.5.
    s->resumeAt = Time::timeAsDouble() + seconds;
}

bool TimeAt::await_ready() const noexcept { return Time::timeAsDouble() >= time; }

void TimeAt::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Seconds;
    s->suspendFrame = Time::frameCount();
    s->resumeAt = time;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::RealSeconds;
    s->suspendFrame = Time::frameCount();
    s->resumeAt = Time::unscaledTimeAsDouble() + seconds;
}

void Until::await_suspend(Routine::Handle h) & noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Until;
    s->suspendFrame = Time::frameCount();
    s->predicate = predicate_;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    // Finish empties root, so a finished routine fails here even while its state lives on.
    return s && !s->stopped && s->root && !s->root.done();
}

}  // namespace engine
