#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs the timed routines once per frame, after the updates.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the first step now; returns an empty handle when the routine ended in it.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    // Resumes every routine whose wait is over; says how many were resumed.
    size_t Tick();
    // Seconds of real time from now until a routine is due: 0 when one waits
    // for a frame or a condition, infinity when none waits.
    double NextDue() const;
    size_t Count() const;

private:
    bool Resume(RoutineState& state);
    static void Finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> entries_;
};

}  // namespace engine
