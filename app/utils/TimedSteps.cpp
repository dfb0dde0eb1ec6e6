/*
 * Coroutines that change a position, a scale or a plain value by one step, then suspend until the
 * next frame. The speed-driven ones advance by speed times the frame's delta; the duration-driven
 * ones blend by the share of the time that has passed. Those working on an object test its Ref
 * again after each wait, because it can be destroyed while they are suspended, and report false if
 * it was.
 */
#include "app/utils/TimedSteps.h"

#include <cmath>

#include "engine/core/Time.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace TimedSteps {
namespace {

constexpr float kSnapDistance = 0.001f;
// The single-precision square of 1e-5.
constexpr float kArrivedSqrDistance = 9.9999994e-11f;

// 1 / seconds; a duration of 0 or less (or a zero time step with it) counts as
// done in the first step instead of blending by a NaN.
float Fraction(float fraction, float seconds) {
    if (seconds <= 0) return 1;
    return fraction + Time::deltaTime() * (1.0f / seconds);
}

}  // namespace

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // The zero test comes first because the step below divides by the distance. A negative delta
    // never counts as arrived and moves away from the target.
    if (sqrDistance == 0 || (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Routine MoveOverSpeed(Ref<Transform> moved, Vector3 target, float speed, Complete complete) {
    while (moved) {
        Vector3 position = moved->position();
        if (Vector3::Distance(position, target) <= kSnapDistance) {
            moved->SetPosition(target);
            complete(true);
            co_return;
        }
        moved->SetPosition(MoveTowards(position, target, speed * Time::deltaTime()));
        co_await NextFrame{};
    }
    complete(false);
}

Routine MoveOverSpeedToObj(Ref<Transform> moved, Ref<Transform> target, float speed, Complete complete) {
    // Losing either object ends the move, since both positions are read in each step.
    while (moved && target) {
        if (Vector3::Distance(moved->position(), target->position()) <= kSnapDistance) {
            moved->SetPosition(target->position());
            complete(true);
            co_return;
        }
        moved->SetPosition(MoveTowards(moved->position(), target->position(), speed * Time::deltaTime()));
        co_await NextFrame{};
    }
    complete(false);
}

Routine MoveOverSeconds(Ref<Transform> moved, Vector3 target, float seconds, Complete complete) {
    float fraction = 0;
    while (moved) {
        fraction = Fraction(fraction, seconds);
        Vector3 position = moved->position();
        // The blend starts from the current position, not the first one, so the path is not
        // linear: from 0 to 1 with fractions 0.25, 0.5, 0.75 and 1 it passes 0.25, 0.625 and
        // 0.90625.
        moved->SetPosition(position + (target - position) * engine::Clamp01(fraction));
        co_await NextFrame{};
        if (!moved) break;
        if (fraction >= 1) {
            moved->SetPosition(target);
            complete(true);
            co_return;
        }
    }
    complete(false);
}

Routine ScaleOverSeconds(Ref<Transform> scaled, Vector3 target, float seconds, Complete complete) {
    float elapsed = 0;
    while (scaled) {
        // Testing first means a duration of 0 completes inside the starting call and never reaches
        // the division below.
        if (elapsed >= seconds) {
            scaled->localScale = target;
            complete(true);
            co_return;
        }
        Vector3 scale = scaled->localScale;
        scaled->localScale = scale + (target - scale) * engine::Clamp01(elapsed / seconds);
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    complete(false);
}

Routine Lerp(float start, float end, float seconds, FloatReport report, std::function<void()> ended) {
    float fraction = 0;
    float value = start;
    while (true) {
        fraction = Fraction(fraction, seconds);
        value = value + (end - value) * engine::Clamp01(fraction);
        if (report) report(value, false);
        co_await NextFrame{};
        if (fraction >= 1) break;
    }
    // The exact end is reported again with the finished flag, one frame after the last blend.
    if (report) report(end, true);
    if (ended) ended();
}

Routine MoveTowards(float start, float end, float speed, FloatReport report, std::function<void()> ended) {
    float value = start;
    while (value != end) {
        float step = speed * Time::deltaTime();
        // Landing exactly on the end lets the loop's equality test succeed; otherwise the value
        // would step back and forth across it. Speed must be above 0 unless start equals end.
        if (std::fabs(end - value) <= step)
            value = end;
        else
            value += end > value ? step : -step;
        if (report) report(value, false);
        co_await NextFrame{};
    }
    if (report) report(end, true);
    if (ended) ended();
}

Routine VectorMoveTowards(Vector3 current, Vector3 target, float speed, VectorReport report,
                          std::function<void()> ended) {
    while ((current - target).SqrMagnitude() >= kArrivedSqrDistance) {
        current = MoveTowards(current, target, speed * Time::deltaTime());
        if (report) report(current);
        co_await NextFrame{};
    }
    // If the start was already within the threshold, this reports the start itself, not the
    // target.
    if (report) report(current);
    if (ended) ended();
}

Routine WaitForProcess(float delaySecond, bool waitAtLeastAFrame, std::function<void()> complete) {
    if (delaySecond > 0 || waitAtLeastAFrame) co_await engine::Seconds{delaySecond};
    // Called without a check, so complete must hold a function.
    complete();
}

}  // namespace TimedSteps
