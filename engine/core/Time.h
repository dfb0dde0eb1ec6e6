#pragma once
#include <cstdint>

namespace engine {

// The frame clock of the running engine. Game time advances by the frame's
// delta times the time scale; unscaled time by the real delta.
struct Clock {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
};

class Time {
public:
    static float time() { return static_cast<float>(C().time); }
    static double timeAsDouble() { return C().time; }
    static float deltaTime() { return static_cast<float>(C().deltaTime); }
    static float unscaledTime() { return static_cast<float>(C().unscaledTime); }
    static double unscaledTimeAsDouble() { return C().unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
    static float timeScale() { return static_cast<float>(C().timeScale); }
    static void SetTimeScale(double scale) { C().timeScale = scale; }
    static int64_t frameCount() { return C().frameCount; }

    // The clock the static accessors read; the engine points it at its own.
    static void Bind(Clock* clock) { bound_ = clock; }

private:
    static Clock& C() { return bound_ ? *bound_ : fallback_; }
    static inline Clock* bound_ = nullptr;
    static inline Clock fallback_{};
};

}  // namespace engine
