#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// A minimal state animator: named states, each playing a clip on the
// object's tree, and integer parameters whose values select states. Setting
// a parameter to a value that has a transition plays that state from its
// start (unless it is already the current state). Each activation starts the
// default state (the first added) from its start. A once clip holds its last
// pose; a loop clip repeats.
class Animator : public Component {
public:
    ZG_CLONEABLE(Animator)

    void AddState(const std::string& name, AnimationClipRef clip);
    // When the integer parameter becomes value, the state plays.
    void AddTransition(const std::string& parameter, int value, const std::string& state);
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    void SetInteger(const std::string& parameter, int value);
    int GetInteger(const std::string& parameter) const;

    // Plays a state from its start; false when there is no such state.
    bool Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    // Seconds since the current state began.
    float stateTime() const;

    void OnEnable() override;
    void LateUpdate() override;
    // A clip that plays once holds its last pose after its end.
    bool Idle() const override;

private:
    struct Transition {
        std::string parameter;
        int value;
        std::string state;
    };
    AnimationClipRef ClipOf(const std::string& state) const;

    std::map<std::string, AnimationClipRef> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, int> parameters_;
    std::string defaultState_;
    std::string current_;
    double startTime_ = 0;
};

}  // namespace engine
