#pragma once
#include <atomic>
#include <functional>
#include <string>

#include "app/utils/AnimationWaits.h"
#include "app/utils/BackAction.h"
#include "app/utils/BackStack.h"
#include "app/utils/RoutineTable.h"
#include "app/utils/Singleton.h"
#include "app/utils/TimedSteps.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

// A second app-wide manager of timed operations, with tables of its own (no
// stop of Utils reaches them, and none of these reaches Utils). Each table is
// guarded by its own lock, never held while a callback runs.
//
// Its completion rules are stricter than those of Utils: a move at speed, also
// one toward an object, and a delayed process call back only when their entry
// was still registered at their end, so a move that starts at its target never
// calls back and a delayed process always waits at least a frame. The number
// ramps are registered here, and StopAllCustomAnimation cancels them.
class ActionManager : public Singleton<ActionManager> {
public:
    using Callback = std::function<void()>;
    using RepeatReport = std::function<void(float seconds, bool finished)>;

    // A back stack of its own, driven by no key.
    void EnableBackAction(bool enable) { backEnable = enable; }
    BackAction Create(std::function<void()> action);
    void Push(BackAction action) { backHandlerS_.Push(std::move(action)); }
    BackAction Pop() { return backHandlerS_.Pop(); }
    void Remove(const BackAction& action) { backHandlerS_.Remove(action); }
    void Clear() { backHandlerS_.Clear(); }
    void SetBegin(BackAction action) { backHandlerS_.SetBegin(std::move(action)); }
    void Back();
    // Pushes an action that runs `action` and then the former top.
    void Bind(std::function<void()> action) { backHandlerS_.Bind(std::move(action)); }
    const BackStack& backHandlerS() const { return backHandlerS_; }
    std::atomic<bool> backEnable{true};

    // Animation waits, by animation: a clip played and waited for, or a delayed start.
    void PlayAnimation(engine::Ref<engine::Animation> animation, const std::string& clipName = "",
                       Callback callback = {}, float callbackDelaySecond = 0) {
        animationDict.Play(animation, clipName, std::move(callback), callbackDelaySecond);
    }
    void DelayPlayAnimation(float delaySecond, engine::Ref<engine::Animation> animation,
                            const std::string& clipName = "", Callback callback = {}, float callbackDelaySecond = 0) {
        animationDict.DelayPlay(delaySecond, animation, clipName, std::move(callback), callbackDelaySecond);
    }
    void StopAnimation(engine::Ref<engine::Animation> animation, bool isReset = false,
                       const std::string& clipName = "") {
        animationDict.Stop(animation, isReset, clipName);
    }
    void StopAllAnimation() { animationDict.StopAll(); }
    bool HasAnimationWait(const engine::Animation& animation) const { return animationDict.Contains(animation); }

    // Moves and scales by the object's instance id.
    engine::RoutineHandle MoveOverSpeed(engine::GameObject* obj, engine::Vector3 target, float speed,
                                        Callback callback = {});
    // Follows the target object, aiming each frame at where it is then.
    engine::RoutineHandle MoveOverSpeedToObj(engine::GameObject* obj, engine::GameObject* target, float speed,
                                             Callback callback = {});
    engine::RoutineHandle MoveOverSeconds(engine::GameObject* obj, engine::Vector3 target, float seconds,
                                          Callback callback = {});
    engine::RoutineHandle ScaleOverSeconds(engine::GameObject* obj, engine::Vector3 target, float seconds,
                                           Callback callback = {});
    void StopTween(int instanceId) { tweenRoutineDict.Stop(instanceId); }
    void StopAllTween() { tweenRoutineDict.StopAll(); }
    bool HasTween(int instanceId) const { return tweenRoutineDict.Contains(instanceId); }

    // Registered ramps, from their start until their final report.
    engine::RoutineHandle Lerp(float start, float end, float seconds, TimedSteps::FloatReport callback);
    engine::RoutineHandle MoveTowards(float start, float end, float speed, TimedSteps::FloatReport callback);
    engine::RoutineHandle VectorMoveTowards(engine::Vector3 current, engine::Vector3 target, float speed,
                                            TimedSteps::VectorReport callback);
    void StopAllCustomAnimation() { customAnimationDict.StopAll(); }
    size_t CustomAnimationCount() const { return customAnimationDict.Count(); }

    // Delayed and repeating processes by key; "" makes a fresh key.
    bool HasProcess(const std::string& key) const { return processRoutineDict.Contains(key); }
    engine::RoutineHandle StartDelayProcess(float delaySecond, Callback callback, const std::string& key = "");
    // Reports (0, false) at once, then every repeatSecond with the seconds so far;
    // with maxSecond 0 or more the report at maxSecond says finished. It stays
    // registered after its last report until stopped or replaced.
    engine::RoutineHandle StartRepeatProcess(float repeatSecond, float maxSecond, RepeatReport callback,
                                             const std::string& key = "");
    void StopProcess(const std::string& key) { processRoutineDict.Stop(key); }
    void StopAllProcess() { processRoutineDict.StopAll(); }

private:
    enum class CallBack { Always, WhenRegistered };
    engine::RoutineHandle StartTween(engine::GameObject* obj, const char* operation, CallBack rule,
                                     const std::function<engine::Routine(TimedSteps::Complete)>& make,
                                     Callback callback);
    engine::RoutineHandle StartRamp(const std::function<engine::Routine(std::function<void()> ended)>& make);
    engine::Routine IEInvokeRepeating(float repeatSecond, float maxSecond, RepeatReport callback);

    BackStack backHandlerS_;
    AnimationWaits animationDict{*this};
    RoutineTable<int> tweenRoutineDict;
    RoutineTable<int> customAnimationDict;
    RoutineTable<std::string> processRoutineDict;
    int nextRampKey_ = 0;
};
