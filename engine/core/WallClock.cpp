/*
 * Reads steady-clock seconds and blocks until a time on that same scale. Wake sets wake_ under the
 * mutex and WaitUntil clears it, so a wake is kept until a wait uses it.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

Steady::time_point At(double seconds) {
    return Steady::time_point(std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

double WallClock::Now() const { return std::chrono::duration<double>(Steady::now().time_since_epoch()).count(); }

void WallClock::SleepUntil(double time) { std::this_thread::sleep_until(At(time)); }

void WallClock::WaitUntil(double time) {
    std::unique_lock lock(mutex_);
    // Infinity cannot be converted to a time_point, so it needs the wait without a deadline.
    if (std::isinf(time)) woken_.wait(lock, [this] { return wake_; });
    else woken_.wait_until(lock, At(time), [this] { return wake_; });
    wake_ = false;
}

void WallClock::Wake() {
    {
        std::lock_guard lock(mutex_);
        wake_ = true;
    }
    woken_.notify_one();
}

}  // namespace engine
