#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

// The host's timing: game time in seconds, and waits for a point of it, so
// that steps timed from one start do not drift by a frame each.
namespace GameClock {

inline double Now() { return engine::Time::timeAsDouble(); }

// Goes on in the first frame at or after game time t (at once when it has passed).
inline engine::TimeAt At(double t) {
    // The stepped clock's sums of frame times miss exact seconds by a rounding.
    return engine::TimeAt{t - 1e-9};
}

}  // namespace GameClock
