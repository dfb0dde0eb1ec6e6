// The timed operations of Utils: moves, scales, ramps, delayed callbacks and
// the removal of children.
#include <algorithm>

#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Transform;
using engine::Vector3;

// Runs at most one registered tween per object, keyed by instance id. Moves and scales share that
// key, so starting a scale stops a move still running on the same object. The callback runs only
// when the step reports arrival. A null object logs an error and returns an empty handle.
RoutineHandle Utils::StartTween(GameObject* obj, const char* operation,
                                const std::function<Routine(TimedSteps::Complete)>& make, Callback callback) {
    if (!obj) {
        engine::Log::Error(std::string("Utils.") + operation + " was given no object");
        return {};
    }
    int key = obj->GetInstanceID();
    StopTween(key);
    RoutineHandle handle = StartRoutine(make([this, key, callback = std::move(callback)](bool arrived) {
        // The entry is removed before the callback runs, because the callback may start a new
        // tween on the same object; removing afterwards would drop the new tween's entry.
        tweenRoutineDict.Remove(key);
        if (arrived && callback) callback();
    }));
    if (handle) tweenRoutineDict.Enter(key, handle);
    return handle;
}

RoutineHandle Utils::MoveOverSpeed(GameObject* obj, Vector3 target, float speed, Callback callback) {
    // The reference is made before StartTween has checked obj, hence the null test here. The
    // lambda may capture by reference because StartTween calls it before returning and does not
    // keep it.
    Ref<Transform> moved(obj ? obj->transform() : nullptr);
    return StartTween(
        obj, "MoveOverSpeed",
        [&](TimedSteps::Complete complete) { return TimedSteps::MoveOverSpeed(moved, target, speed, complete); },
        std::move(callback));
}

RoutineHandle Utils::MoveOverSeconds(GameObject* obj, Vector3 target, float seconds, Callback callback) {
    Ref<Transform> moved(obj ? obj->transform() : nullptr);
    return StartTween(
        obj, "MoveOverSeconds",
        [&](TimedSteps::Complete complete) { return TimedSteps::MoveOverSeconds(moved, target, seconds, complete); },
        std::move(callback));
}

RoutineHandle Utils::ScaleOverSeconds(GameObject* obj, Vector3 target, float seconds, Callback callback) {
    Ref<Transform> scaled(obj ? obj->transform() : nullptr);
    return StartTween(
        obj, "ScaleOverSeconds",
        [&](TimedSteps::Complete complete) { return TimedSteps::ScaleOverSeconds(scaled, target, seconds, complete); },
        std::move(callback));
}

void Utils::StopTween(int instanceId) { tweenRoutineDict.Stop(instanceId); }

void Utils::StopAllTween() { tweenRoutineDict.StopAll(); }

// This ramp and the two below are not entered in tweenRoutineDict, so StopAllTween does not reach
// them; the returned handle is the caller's means to stop one.
RoutineHandle Utils::Lerp(float start, float end, float seconds, TimedSteps::FloatReport callback) {
    return StartRoutine(TimedSteps::Lerp(start, end, seconds, std::move(callback), {}));
}

RoutineHandle Utils::MoveTowards(float start, float end, float speed, TimedSteps::FloatReport callback) {
    return StartRoutine(TimedSteps::MoveTowards(start, end, speed, std::move(callback), {}));
}

RoutineHandle Utils::VectorMoveTowards(Vector3 current, Vector3 target, float speed,
                                       TimedSteps::VectorReport callback) {
    return StartRoutine(TimedSteps::VectorMoveTowards(current, target, speed, std::move(callback), {}));
}

// A named delay replaces a pending one of the same name: two calls with key "hint" and 3 seconds,
// made at 0 and 2 seconds, give one callback at about 5. An empty key gets a fresh identifier, so
// unnamed delays run side by side and StopAllProcess still finds them.
RoutineHandle Utils::StartDelayProcess(float delaySecond, Callback callback, const std::string& key) {
    std::string processKey = key.empty() ? engine::Guid::NewGuid().ToString() : key;
    if (!key.empty()) StopProcess(key);
    RoutineHandle handle = StartRoutine(
        TimedSteps::WaitForProcess(delaySecond, false, [this, processKey, callback = std::move(callback)] {
            // Removed first, so that a callback which starts a delay under the same key keeps its
            // new entry.
            processRoutineDict.Remove(processKey);
            if (callback) callback();
        }));
    if (handle) processRoutineDict.Enter(processKey, handle);
    return handle;
}

void Utils::StopProcess(const std::string& key) { processRoutineDict.Stop(key); }

void Utils::StopAllProcess() { processRoutineDict.StopAll(); }

// Only direct children are considered, and a null ignores list spares none. They are collected
// before the first is destroyed, since destruction would shift the indices being walked; the
// references then skip a child that another's destruction has already taken away.
void Utils::RemoveAllChild(Transform* parent, const std::vector<Transform*>* ignores) {
    if (!parent) return;
    // A list of this call's own: a child's destruction hook may call here again.
    std::vector<Ref<GameObject>> destroyList;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (ignores && std::find(ignores->begin(), ignores->end(), child) != ignores->end()) continue;
        destroyList.emplace_back(child->gameObject());
    }
    for (auto& child : destroyList)
        if (GameObject* object = child.Get()) GameObject::DestroyImmediate(object);
}
