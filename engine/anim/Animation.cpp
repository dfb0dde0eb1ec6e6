/*
 * Keeps a list of clip entries, each with its own playing flag and start time, and poses the
 * object's tree once a frame from the entry that is playing. Play clears every flag before it sets
 * one, so LateUpdate can return after the first playing entry it meets. Time is not accumulated:
 * each frame subtracts the entry's start time from the game clock.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Float steps that add up to a clip's length count as reaching it.
constexpr double kEndSlack = 1e-6;
}  // namespace

Animation::State* Animation::Find(const std::string& name) {
    return const_cast<State*>(static_cast<const Animation*>(this)->Find(name));
}

// An empty name matches by clip pointer, so the default is found even when it was added under
// another name. The result points into states_ and must not be kept across a change to the list.
const Animation::State* Animation::Find(const std::string& name) const {
    if (name.empty()) {
        if (!clip) return nullptr;
        for (auto& s : states_)
            if (s.clip == clip) return &s;
        return nullptr;
    }
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::AddClip(AnimationClipRef newClip, const std::string& name) {
    if (!newClip) return;
    if (State* s = Find(name.empty() ? newClip->name : name)) {
        // The entry keeps its place but stops, so the new clip does not carry on from the old
        // one's start time.
        s->clip = std::move(newClip);
        s->playing = false;
        return;
    }
    // Braced initialisers run left to right, so the name is read from newClip before the pointer
    // is moved away.
    states_.push_back({name.empty() ? newClip->name : name, std::move(newClip)});
}

void Animation::AddClip(const AnimationClipRef& newClip) {
    if (newClip) AddClip(newClip, newClip->name);
}

void Animation::RemoveClip(const std::string& name) {
    // Compares stored names only, so "" does not stand for the default clip here.
    std::erase_if(states_, [&](const State& s) { return s.name == name; });
}

AnimationClipRef Animation::GetClip(const std::string& name) const {
    if (name.empty()) return clip;
    const State* s = Find(name);
    return s ? s->clip : nullptr;
}

bool Animation::Play(const std::string& name) {
    // The default clip needs an entry to hold its flag and start time. It is added before the
    // lookup below, because push_back can move the entries.
    if (name.empty() && clip && !Find(""))
        states_.push_back({clip->name, clip});
    State* state = Find(name);
    if (!state) {
        Log::Warning("Animation on \"" + this->name() + "\": no clip \"" + (name.empty() ? "(default)" : name) +
                     "\" to play");
        return false;
    }
    // Both failures return before the flags are cleared, so a clip that is already playing goes
    // on.
    if (!isActiveAndEnabled()) return false;
    for (auto& s : states_) s.playing = false;
    state->playing = true;
    state->startTime = Time::timeAsDouble();
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) s.playing = false;
}

void Animation::Stop(const std::string& name) {
    if (State* s = Find(name)) s->playing = false;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.playing) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const State* s = Find(name);
    return s && s->playing;
}

bool Animation::Sample(const std::string& name, float time) {
    AnimationClipRef c = GetClip(name);
    if (!c) return false;
    c->SampleAnimation(gameObject(), time);
    return true;
}

float Animation::GetClipLength(const std::string& name) const {
    AnimationClipRef c = GetClip(name);
    return c ? c->length() : 0;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play("");
}

bool Animation::Idle() const {
    return std::none_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

void Animation::LateUpdate() {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].playing) continue;
        // The copies outlive any change that sampling makes to states_, and the shared pointer
        // keeps the clip alive meanwhile.
        AnimationClipRef c = states_[i].clip;
        std::string name = states_[i].name;
        double elapsed = Time::timeAsDouble() - states_[i].startTime;
        double length = c->length();
        bool ended = c->wrapMode == WrapMode::Once && elapsed + kEndSlack >= length;
        // A once clip of 0.5 s reached at 0.52 s is sampled at exactly 0.5; a loop clip of 0.5 s
        // at 1.2 s is sampled at 0.2. The length check keeps fmod from dividing by zero, which
        // would give NaN.
        double t = ended ? length : (c->wrapMode == WrapMode::Loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
        c->SampleAnimation(gameObject(), static_cast<float>(t));
        // Sampling may have changed the list (an Active track that hides this object stops every clip).
        // The ended state is this entry, not the first of its name: the default clip, added under its
        // own name, may share that name with another copy of the clip.
        if (ended && i < states_.size() && states_[i].name == name && states_[i].clip == c) states_[i].playing = false;
        return;
    }
}

}  // namespace engine
