#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays named clips on its object's tree. One clip plays at a time: playing
// one stops the others. Time runs in game time and the pose is applied after
// the frame's updates (in LateUpdate). A once clip applies its last pose in
// the frame its length is reached and is not playing from then on; a loop
// clip plays until stopped. Deactivating the object stops every clip; with
// playAutomatically, each activation plays the default clip from its start.
class Animation : public Component {
public:
    ZG_CLONEABLE(Animation)

    // The default clip, played by Play() and on activation; named "" in the calls below.
    AnimationClipRef clip;
    bool playAutomatically = true;

    // Adds a clip under a name (replacing a clip of that name); the clip is shared, not copied.
    void AddClip(AnimationClipRef clip, const std::string& name);
    void AddClip(const AnimationClipRef& clip);
    void RemoveClip(const std::string& name);
    AnimationClipRef GetClip(const std::string& name) const;
    bool HasClip(const std::string& name) const { return GetClip(name) != nullptr; }
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays from the start; false when the clip is missing or the object is inactive.
    bool Play() { return Play(""); }
    bool Play(const std::string& name);
    // Stops without changing the pose.
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Poses the tree as the clip stands at time, at once; playback is unchanged.
    bool Sample(const std::string& name, float time);
    // The clip's length in seconds; 0 when it is missing.
    float GetClipLength(const std::string& name) const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void LateUpdate() override;
    // Sampling changes nothing while no clip plays.
    bool Idle() const override;

private:
    struct State {
        std::string name;
        AnimationClipRef clip;
        bool playing = false;
        double startTime = 0;
    };
    State* Find(const std::string& name);
    const State* Find(const std::string& name) const;

    std::vector<State> states_;
};

}  // namespace engine
