/*
 * Keeps one current state and poses the tree each frame from that state's clip, at the time since
 * the state began. SetInteger may pick a state through a transition, Play records it with its
 * start time, and LateUpdate does the posing. No flag marks a state as finished: past its end a
 * once clip is still sampled, and SampleAnimation clamps the time to the last pose.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(const std::string& name, AnimationClipRef clip) {
    states_[name] = std::move(clip);
    if (defaultState_.empty()) defaultState_ = name;
}

void Animator::AddTransition(const std::string& parameter, int value, const std::string& state) {
    transitions_.push_back({parameter, value, state});
}

void Animator::SetInteger(const std::string& parameter, int value) {
    parameters_[parameter] = value;
    // The first match in the order added wins. A transition to the current state is passed over,
    // so a later one for the same value can still be taken.
    for (auto& t : transitions_)
        if (t.parameter == parameter && t.value == value && t.state != current_) {
            Play(t.state);
            return;
        }
}

int Animator::GetInteger(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it == parameters_.end() ? 0 : it->second;
}

AnimationClipRef Animator::ClipOf(const std::string& state) const {
    auto it = states_.find(state);
    return it == states_.end() ? nullptr : it->second;
}

bool Animator::Play(const std::string& state) {
    if (!states_.count(state)) {
        Log::Warning("Animator on \"" + name() + "\": no state \"" + state + "\"");
        return false;
    }
    current_ = state;
    startTime_ = Time::timeAsDouble();
    return true;
}

float Animator::stateTime() const { return static_cast<float>(Time::timeAsDouble() - startTime_); }

void Animator::OnEnable() {
    if (!defaultState_.empty() && states_.count(defaultState_)) Play(defaultState_);
}

bool Animator::Idle() const {
    AnimationClipRef clip = ClipOf(current_);
    // A state without a clip also counts as idle.
    return !clip || (clip->wrapMode == WrapMode::Once && stateTime() > clip->length());
}

void Animator::LateUpdate() {
    AnimationClipRef clip = ClipOf(current_);
    if (!clip) return;
    float t = stateTime();
    float length = clip->length();
    if (clip->wrapMode == WrapMode::Loop && length > 0) t = std::fmod(t, length);
    clip->SampleAnimation(gameObject(), t);
}

}  // namespace engine
