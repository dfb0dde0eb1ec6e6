/*
 * Starts moves, scales, number ramps and keyed processes as routines and records their handles in
 * tables, so that they can be stopped by key. The starters follow one pattern: build the routine,
 * start it, then enter its handle. The routine's first stretch can run inside the start, before
 * the entry exists, and the completion rules depend on that. Finished tweens and delayed processes
 * remove their entry before calling back. The back stack is separate from all this.
 */
#include "app/utils/ActionManager.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Transform;
using engine::Vector3;

// Back stack.

BackAction ActionManager::Create(std::function<void()> action) {
    Ref<ActionManager> self(this);
    // The action runs first and the pop takes whatever is on top afterwards, so the action should
    // leave the stack as it found it. The Ref covers a manager that is gone by the time the action
    // runs.
    return BackAction([action = std::move(action), self] {
        if (action) action();
        if (ActionManager* manager = self.Get()) manager->Pop();
    });
}

void ActionManager::Back() {
    if (!backEnable) return;
    // Nothing is popped here. Actions made by Create pop themselves; one pushed without Create
    // stays on top and runs again on the next call.
    if (BackAction top = backHandlerS_.Top()) top();
}

// Moves and scales.

RoutineHandle ActionManager::StartTween(GameObject* obj, const char* operation, CallBack rule,
                                        const std::function<Routine(TimedSteps::Complete)>& make,
                                        Callback callback) {
    if (!obj) {
        engine::Log::Error(std::string("ActionManager.") + operation + " was given no object");
        return {};
    }
    // One key per object, whatever the operation: a scale started during a move stops the move,
    // and the stopped move's entry makes way for the new one.
    int key = obj->GetInstanceID();
    StopTween(key);
    RoutineHandle handle = StartRoutine(make([this, key, rule, callback = std::move(callback)](bool arrived) {
        // The entry goes before the callback runs, so a callback can start another tween on the
        // same object without having its new entry removed here.
        bool wasRegistered = tweenRoutineDict.Remove(key);
        if (!arrived || !callback) return;
        // A tween that ends within its own start has no entry yet, so wasRegistered is false.
        // Always still calls back then; WhenRegistered stays silent.
        if (rule == CallBack::Always || wasRegistered) callback();
    }));
    if (handle) tweenRoutineDict.Enter(key, handle);
    return handle;
}

RoutineHandle ActionManager::MoveOverSpeed(GameObject* obj, Vector3 target, float speed, Callback callback) {
    // A null object yields an empty Ref here; StartTween then logs the error and never calls the
    // lambda.
    Ref<Transform> moved(obj ? obj->transform() : nullptr);
    return StartTween(
        obj, "MoveOverSpeed", CallBack::WhenRegistered,
        [&](TimedSteps::Complete complete) { return TimedSteps::MoveOverSpeed(moved, target, speed, complete); },
        std::move(callback));
}

RoutineHandle ActionManager::MoveOverSpeedToObj(GameObject* obj, GameObject* target, float speed,
                                                Callback callback) {
    // StartTween checks only the moved object, so the target has to be checked before its
    // transform is read below.
    if (!target) {
        engine::Log::Error("ActionManager.MoveOverSpeedToObj was given no target object");
        return {};
    }
    Ref<Transform> moved(obj ? obj->transform() : nullptr);
    Ref<Transform> followed(target->transform());
    return StartTween(
        obj, "MoveOverSpeedToObj", CallBack::WhenRegistered,
        [&](TimedSteps::Complete complete) {
            return TimedSteps::MoveOverSpeedToObj(moved, followed, speed, complete);
        },
        std::move(callback));
}

RoutineHandle ActionManager::MoveOverSeconds(GameObject* obj, Vector3 target, float seconds, Callback callback) {
    Ref<Transform> moved(obj ? obj->transform() : nullptr);
    return StartTween(
        obj, "MoveOverSeconds", CallBack::Always,
        [&](TimedSteps::Complete complete) { return TimedSteps::MoveOverSeconds(moved, target, seconds, complete); },
        std::move(callback));
}

RoutineHandle ActionManager::ScaleOverSeconds(GameObject* obj, Vector3 target, float seconds, Callback callback) {
    Ref<Transform> scaled(obj ? obj->transform() : nullptr);
    return StartTween(
        obj, "ScaleOverSeconds", CallBack::Always,
        [&](TimedSteps::Complete complete) { return TimedSteps::ScaleOverSeconds(scaled, target, seconds, complete); },
        std::move(callback));
}

// Ramps. Each start is a ramp of its own: the key only has to let the ramp's
// end find its own entry.

RoutineHandle ActionManager::StartRamp(const std::function<Routine(std::function<void()> ended)>& make) {
    int key = ++nextRampKey_;
    // A ramp that ends within its start finds nothing to remove, which does no harm.
    RoutineHandle handle = StartRoutine(make([this, key] { customAnimationDict.Remove(key); }));
    if (handle) customAnimationDict.Enter(key, handle);
    return handle;
}

RoutineHandle ActionManager::Lerp(float start, float end, float seconds, TimedSteps::FloatReport callback) {
    return StartRamp([&](std::function<void()> ended) {
        // The callback can be moved out of the enclosing call because StartRamp runs this lambda
        // exactly once.
        return TimedSteps::Lerp(start, end, seconds, std::move(callback), std::move(ended));
    });
}

RoutineHandle ActionManager::MoveTowards(float start, float end, float speed, TimedSteps::FloatReport callback) {
    return StartRamp([&](std::function<void()> ended) {
        return TimedSteps::MoveTowards(start, end, speed, std::move(callback), std::move(ended));
    });
}

RoutineHandle ActionManager::VectorMoveTowards(Vector3 current, Vector3 target, float speed,
                                               TimedSteps::VectorReport callback) {
    return StartRamp([&](std::function<void()> ended) {
        return TimedSteps::VectorMoveTowards(current, target, speed, std::move(callback), std::move(ended));
    });
}

// Processes.

RoutineHandle ActionManager::StartDelayProcess(float delaySecond, Callback callback, const std::string& key) {
    std::string processKey = key.empty() ? engine::Guid::NewGuid().ToString() : key;
    // Starting again under a given key cancels the earlier process. Without a key there is nothing
    // to cancel, as the generated one is new.
    if (!key.empty()) StopProcess(key);
    RoutineHandle handle = StartRoutine(
        TimedSteps::WaitForProcess(delaySecond, true, [this, processKey, callback = std::move(callback)] {
            // The removal is also the test: a process whose entry is gone does not call back.
            // Since the entry goes first, the callback may start a new process under the same key.
            if (!processRoutineDict.Remove(processKey) || !callback) return;
            // A failing callback ends only its own process: it is not reported on.
            try {
                callback();
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("ActionManager: a delayed process failed: ") + e.what());
            } catch (...) {
                engine::Log::Warning("ActionManager: a delayed process failed");
            }
        }));
    if (handle) processRoutineDict.Enter(processKey, handle);
    return handle;
}

RoutineHandle ActionManager::StartRepeatProcess(float repeatSecond, float maxSecond, RepeatReport callback,
                                                const std::string& key) {
    std::string processKey = key.empty() ? engine::Guid::NewGuid().ToString() : key;
    if (!key.empty()) StopProcess(key);
    RoutineHandle handle = StartRoutine(IEInvokeRepeating(repeatSecond, maxSecond, std::move(callback)));
    // The first report runs inside the start and may itself start a process under this key; this start
    // replaces it, so that each running process stays under its key where a stop finds it.
    if (handle) processRoutineDict.Replace(processKey, handle);
    return handle;
}

Routine ActionManager::IEInvokeRepeating(float repeatSecond, float maxSecond, RepeatReport callback) {
    float seconds = 0;
    // With steps of 1 and a maximum of 3 the reports are 0, 1 and 2 unfinished, then 3 finished.
    // With steps of 2 the last report says 4, the first step at or past the maximum. A maximum of
    // 0 gives only (0, true), and a negative one runs until stopped.
    while (maxSecond < 0 || seconds < maxSecond) {
        if (callback) callback(seconds, false);
        // Adds the nominal step, not measured time, so late frames do not show in the reported
        // seconds.
        seconds += repeatSecond;
        co_await engine::Seconds{repeatSecond};
    }
    if (callback) callback(seconds, true);
}
