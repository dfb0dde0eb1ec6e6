#pragma once
#include <functional>

namespace engine {

class Engine;

// Drives an engine from the wall clock: one frame per tick of the target
// frame rate, sleeping between frames, until keepRunning says stop or the
// engine is asked to quit. The first frame's delta is one tick.
class RealtimeDriver {
public:
    explicit RealtimeDriver(Engine& engine) : engine_(engine) {}

    // targetFrameRate is read before each frame, so the app can change it.
    void Run(const std::function<int()>& targetFrameRate, const std::function<bool()>& keepRunning);

private:
    Engine& engine_;
};

}  // namespace engine
