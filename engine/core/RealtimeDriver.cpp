#include "engine/core/RealtimeDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

void RealtimeDriver::Run(const std::function<int()>& targetFrameRate, const std::function<bool()>& keepRunning) {
    using clock = std::chrono::steady_clock;
    auto tickOf = [&] {
        int fps = std::max(1, targetFrameRate());
        return std::chrono::duration<double>(1.0 / fps);
    };
    auto last = clock::now() - std::chrono::duration_cast<clock::duration>(tickOf());
    while (keepRunning() && !engine_.quitRequested()) {
        auto now = clock::now();
        // A long stall (a debugger, a suspended process) counts as a quarter second at most.
        double delta = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        engine_.Frame(delta);
        auto next = now + std::chrono::duration_cast<clock::duration>(tickOf());
        std::this_thread::sleep_until(next);
    }
}

}  // namespace engine
