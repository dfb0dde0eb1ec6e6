/*
 * Keeps started routines in entries_ and resumes those whose wait is over. Start runs the first
 * step at once; later each Tick asks Due and calls Resume, which runs the innermost coroutine to
 * its next wait or its end. A routine stopped while running is only marked, since a coroutine must
 * be suspended when it is destroyed; the call that was running it then tears it down.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

bool Due(RoutineState& s) {
    // A wait begun in frame 7 is over in frame 8 at the earliest, even with Seconds{0}.
    if (Time::frameCount() <= s.suspendFrame) return false;
    switch (s.wait) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        case WaitKind::Seconds: return Time::timeAsDouble() >= s.resumeAt;
        case WaitKind::RealSeconds: return Time::unscaledTimeAsDouble() >= s.resumeAt;
        case WaitKind::Until: {
            // Running while it is asked: a condition that stops its own routine
            // must not have itself freed while it runs (Stop defers to Tick).
            s.running = true;
            try {
                bool holds = s.predicate();
                s.running = false;
                return holds;
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            } catch (...) {
                Log::Exception("unknown exception in a routine's wait condition");
            }
            s.running = false;
            // A condition that throws ends its routine: Tick sees the mark after Due and calls
            // Finish.
            s.stopped = true;
            return false;
        }
    }
    return true;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.root) {
        // Read before the destroy, as the error lives in the coroutine's promise.
        if (s.root.done() && s.root.promise().error) {
            try {
                std::rethrow_exception(s.root.promise().error);
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            } catch (...) {
                Log::Exception("unknown exception in a routine");
            }
        }
        s.root.destroy();
        // Emptied so that a later Finish does not destroy the frame again.
        s.root = {};
    }
    s.stopped = true;
    s.predicate = nullptr;
}

bool RoutineScheduler::Resume(RoutineState& s) {
    // Cleared before the step, which records its own next wait while it runs.
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.stopped || s.root.done()) {
        Finish(s);
        return false;
    }
    return true;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    // The state takes over the coroutine; Finish destroys it from here on.
    state->root = routine.Release();
    if (!state->root) return {};
    state->root.promise().state = state.get();
    state->current = state->root;
    // Listed before its first step, so that a step which deactivates or
    // destroys the owner (or stops its routines) stops this one too.
    entries_.push_back(state);
    if (!Resume(*state)) return {};
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.Lock();
    if (!s || s->stopped) return;
    s->stopped = true;
    // A routine that stops itself is torn down once its step returns.
    if (!s->running) Finish(*s);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Finish runs destructors of the routine's locals, which may start routines and grow
        // entries_; the index and the copied pointer survive a reallocation.
        auto s = entries_[i];
        if (s->owner == owner && !s->stopped) {
            s->stopped = true;
            if (!s->running) Finish(*s);
        }
    }
}

void RoutineScheduler::StopAll() {
    // Works on a copy, as teardown may change entries_. A running routine's state is kept alive by
    // the pointer held in Start or Tick.
    auto all = entries_;
    for (auto& s : all) {
        s->stopped = true;
        if (!s->running) Finish(*s);
    }
    entries_.clear();
}

size_t RoutineScheduler::Tick() {
    size_t resumed = 0;
    // Routines started during this pass are left for the next Tick; the loop's second bound covers
    // a StopAll that empties the list midway.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        auto s = entries_[i];
        if (s->stopped) continue;
        bool due = Due(*s);
        if (s->stopped) {
            Finish(*s);
        } else if (due) {
            ++resumed;
            Resume(*s);
        }
    }
    // Erased only after the loop, so that indices hold while routines run.
    std::erase_if(entries_, [](const std::shared_ptr<RoutineState>& s) { return s->stopped && !s->running; });
    return resumed;
}

double RoutineScheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& s : entries_) {
        if (s->stopped) continue;
        switch (s->wait) {
            case WaitKind::None:
            case WaitKind::Frame:
            case WaitKind::Until: return 0;
            case WaitKind::Seconds: {
                // Game time stands still at a time scale of 0: no wall time brings it nearer.
                double scale = Time::timeScale();
                // With 3 seconds of game time left at a scale of 0.5, this gives 6 real seconds;
                // an overdue wait gives 0.
                if (scale > 0) next = std::min(next, std::max(0.0, (s->resumeAt - Time::timeAsDouble()) / scale));
                break;
            }
            case WaitKind::RealSeconds:
                next = std::min(next, std::max(0.0, s->resumeAt - Time::unscaledTimeAsDouble()));
                break;
        }
    }
    return next;
}

size_t RoutineScheduler::Count() const {
    // Stopped routines stay listed until the next Tick, so they are left out here.
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const std::shared_ptr<RoutineState>& s) { return !s->stopped; });
}

}  // namespace engine
