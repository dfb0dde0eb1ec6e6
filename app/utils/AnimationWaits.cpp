/*
 * Plays animation clips and calls back once they end, with at most one wait per animation, keyed
 * by its instance id. DelayPlay registers a wait for the delay and then hands over to Play, which
 * registers one for the clip. The routines run on the owner, while the entries kept here decide
 * what Stop can reach.
 */
#include "app/utils/AnimationWaits.h"

#include "app/utils/TimedSteps.h"

using engine::Animation;
using engine::Ref;
using engine::Routine;

void AnimationWaits::Play(Ref<Animation> animation, const std::string& clipName, Callback callback,
                          float callbackDelaySecond) {
    if (!animation) return;
    Stop(animation, false, "");
    animation->Play(clipName);
    engine::RoutineHandle handle =
        owner_.StartRoutine(WaitForAnimation(animation, std::move(callback), callbackDelaySecond));
    if (handle) entries_.Enter(animation->GetInstanceID(), handle);
}

Routine AnimationWaits::WaitForAnimation(Ref<Animation> animation, Callback callback, float callbackDelaySecond) {
    int key = animation->GetInstanceID();
    // This frame lets Play enter the handle before the removal below can run, even for a clip that
    // is already over.
    co_await engine::NextFrame{};
    while (animation && animation->isPlaying()) co_await engine::NextFrame{};
    if (callbackDelaySecond > 0) co_await engine::Seconds{callbackDelaySecond};
    // A destroyed animation ends its wait silently; its dead entry goes with the next stop-all.
    if (!animation) co_return;
    entries_.Remove(key);
    if (callback) callback();
}

void AnimationWaits::DelayPlay(float delaySecond, Ref<Animation> animation, const std::string& clipName,
                               Callback callback, float callbackDelaySecond) {
    if (!animation) return;
    if (delaySecond <= 0) {
        Play(animation, clipName, std::move(callback), callbackDelaySecond);
        return;
    }
    Stop(animation, false, "");
    int key = animation->GetInstanceID();
    engine::RoutineHandle handle = owner_.StartRoutine(TimedSteps::WaitForProcess(
        delaySecond, false, [this, key, animation, clipName, callback = std::move(callback), callbackDelaySecond] {
            // Removing the entry first keeps the Stop inside Play from cancelling the very routine
            // that is running this lambda.
            if (entries_.Remove(key)) Play(animation, clipName, callback, callbackDelaySecond);
        }));
    if (handle) entries_.Enter(key, handle);
}

void AnimationWaits::Stop(Ref<Animation> animation, bool isReset, const std::string& clipName) {
    if (!animation) return;
    // Only an animation with a wait on record is stopped; one started elsewhere plays on. The
    // reset below happens either way.
    if (entries_.Stop(animation->GetInstanceID())) animation->Stop();
    if (isReset && animation->HasClip(clipName)) animation->Sample(clipName, 0);
}
