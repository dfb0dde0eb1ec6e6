#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

// The step-by-step bodies of the timed operations shared by Utils and
// ActionManager. The first step runs inside the call that starts the routine,
// later steps once per frame; "the time step" is the frame's game delta.
//
// Each registered operation ends through the manager's completion step,
// `complete(true)` (which removes the entry and calls back by the manager's
// rules); `complete(false)` ends it silently when its object was destroyed.
namespace TimedSteps {

using Complete = std::function<void(bool arrived)>;
using FloatReport = std::function<void(float value, bool finished)>;
using VectorReport = std::function<void(engine::Vector3 value)>;

// The move-towards rule: target when within max (or when already there), else
// one step of max toward it.
engine::Vector3 MoveTowards(engine::Vector3 current, engine::Vector3 target, float maxDistanceDelta);

// Checks before each move: within 0.001 of the target it snaps and completes.
engine::Routine MoveOverSpeed(engine::Ref<engine::Transform> moved, engine::Vector3 target, float speed,
                              Complete complete);
// As MoveOverSpeed, toward where the target object is in each step.
engine::Routine MoveOverSpeedToObj(engine::Ref<engine::Transform> moved, engine::Ref<engine::Transform> target,
                                   float speed, Complete complete);
// Blends from the current position by the accumulated fraction of the time;
// snaps and completes in the step after the fraction reaches 1.
engine::Routine MoveOverSeconds(engine::Ref<engine::Transform> moved, engine::Vector3 target, float seconds,
                                Complete complete);
// Tests the elapsed time before it blends, and adds the time step after.
engine::Routine ScaleOverSeconds(engine::Ref<engine::Transform> scaled, engine::Vector3 target, float seconds,
                                 Complete complete);

// Number and vector ramps; `ended` runs after the final report.
engine::Routine Lerp(float start, float end, float seconds, FloatReport report, std::function<void()> ended);
engine::Routine MoveTowards(float start, float end, float speed, FloatReport report, std::function<void()> ended);
engine::Routine VectorMoveTowards(engine::Vector3 current, engine::Vector3 target, float speed, VectorReport report,
                                  std::function<void()> ended);

// Waits delaySecond of game time (when above 0, or always at least a frame
// with waitAtLeastAFrame), then completes.
engine::Routine WaitForProcess(float delaySecond, bool waitAtLeastAFrame, std::function<void()> complete);

}  // namespace TimedSteps
