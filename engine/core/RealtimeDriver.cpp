#include "engine/core/RealtimeDriver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"

namespace engine {

RealtimeDriver::RealtimeDriver(Engine& engine, WallClock* clock)
    : engine_(engine), own_(clock ? nullptr : std::make_unique<WallClock>()), clock_(clock ? clock : own_.get()) {}

RealtimeDriver::~RealtimeDriver() = default;

void RealtimeDriver::Run(const std::function<int()>& targetFrameRate, const std::function<bool()>& keepRunning,
                         const std::function<bool()>& atOnce) {
    auto tickOf = [&] { return 1.0 / std::max(1, targetFrameRate()); };
    double last = clock_->Now() - tickOf();
    bool waited = false;
    while (keepRunning() && !engine_.quitRequested()) {
        double now = clock_->Now(), tick = tickOf();
        double gap = std::max(0.0, now - last);
        last = now;
        double delta = 0;
        if (waited) {
            // Nothing was due during the wait: the clock passes over it, and the frame gets a tick at most.
            delta = std::min(gap, tick);
            engine_.Skip(gap - delta);
        } else {
            // A long stall (a debugger, a suspended process) counts as a quarter second at most.
            delta = std::min(gap, 0.25);
        }
        engine_.Frame(std::max(delta, 1e-6));
        if (atOnce && atOnce()) {
            waited = false;
            continue;
        }
        double due = engine_.NextFrameIn();
        waited = due > tick;
        if (waited) clock_->WaitUntil(now + due);
        else clock_->SleepUntil(now + tick);
    }
}

}  // namespace engine
