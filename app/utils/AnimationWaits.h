#pragma once
#include <functional>
#include <string>

#include "app/utils/RoutineTable.h"
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// The animation waits of a timed-operation manager, by animation: the wait
// for a played clip to end (then a callback), and the pending start of a
// delayed play. Starting either on an animation cancels what was registered
// on it; a cancelled wait never calls back. An animation that is none or
// destroyed makes every call do nothing.
class AnimationWaits {
public:
    using Callback = std::function<void()>;

    // The routines run on the owner, and end with it.
    explicit AnimationWaits(engine::Component& owner) : owner_(owner) {}

    // Plays the clip ("" = the default clip) and calls back once the animation
    // stops playing (never inside this call), after callbackDelaySecond more
    // when above 0, unless the animation is gone by then.
    void Play(engine::Ref<engine::Animation> animation, const std::string& clipName, Callback callback,
              float callbackDelaySecond);
    // As Play after delaySecond, at once for 0 or less.
    void DelayPlay(float delaySecond, engine::Ref<engine::Animation> animation, const std::string& clipName,
                   Callback callback, float callbackDelaySecond);
    // Cancels what is registered on the animation and then stops its clips (an
    // animation without an entry plays on); with isReset, poses the object at
    // the clip's time 0 either way.
    void Stop(engine::Ref<engine::Animation> animation, bool isReset, const std::string& clipName);
    // Cancels every wait and pending start; the clips play on.
    void StopAll() { entries_.StopAll(); }
    bool Contains(const engine::Animation& animation) const { return entries_.Contains(animation.GetInstanceID()); }

private:
    engine::Routine WaitForAnimation(engine::Ref<engine::Animation> animation, Callback callback,
                                     float callbackDelaySecond);

    engine::Component& owner_;
    RoutineTable<int> entries_;
};
