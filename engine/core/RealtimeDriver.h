#pragma once
#include <functional>
#include <memory>

namespace engine {

class Engine;
class WallClock;

// Drives an engine from the wall clock: one frame per tick of the target
// frame rate while frames have work, until keepRunning says stop or the
// engine is asked to quit. The first frame's delta is one tick. When the
// engine has nothing due for longer than a tick, the driver waits for the
// next timed event or a wake (input, a queued action) instead of ticking;
// the clock then passes over the wait (Engine::Skip), so game time keeps to
// the wall clock while the frame after the wait has a delta of a tick at most.
// A frame that showed nothing (the caller says so through atOnce) leaves no
// picture to pace: the next one runs at once.
class RealtimeDriver {
public:
    // The clock must outlive the driver; none is a steady clock of the driver's own.
    explicit RealtimeDriver(Engine& engine, WallClock* clock = nullptr);
    ~RealtimeDriver();

    // targetFrameRate is read before each frame, so the app can change it.
    void Run(const std::function<int()>& targetFrameRate, const std::function<bool()>& keepRunning,
             const std::function<bool()>& atOnce = nullptr);

private:
    Engine& engine_;
    std::unique_ptr<WallClock> own_;
    WallClock* clock_;
};

}  // namespace engine
