#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Flies its object from one world position to another along a bowed path and
// calls back once on arrival. Each frame it works the curve's centre out
// again from the position reached so far (the midpoint toward the target,
// less `offset`) and turns the share `moveSpeed` x time step of what remains
// of the turn, so the flight slows as it closes in. The path lies in the
// plane z = 0.
class Tween : public engine::Component {
public:
    ZG_CLONEABLE(Tween)

    std::function<void()> callback;
    engine::Vector3 fromPos;
    engine::Vector3 toPos;
    bool isStart = false;
    engine::Vector3 nowPos;
    // Set to (100, -280, 0) when the object starts, in the reference pixels of
    // the canvas it lies on (else world units): the path bows toward +x and -y.
    engine::Vector3 offset;
    // The share of the remaining turn covered per second.
    float moveSpeed = 5;

    // Starts a flight from `from`, replacing one that runs (its callback is dropped).
    void Play(float speed, engine::Vector3 from, engine::Vector3 to, std::function<void()> onArrival);
    // Leaves the object where it is; the callback does not run.
    void Stop() { isStart = false; }

    void Start() override;
    void Update() override;
    bool Idle() const override { return !isStart; }

private:
    // Counts flights, so an arrival can tell whether its callback started a new one.
    int flight_ = 0;
};
