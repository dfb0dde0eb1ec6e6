/*
 * Turns lists of timed values into keyframe tracks and writes their values onto the objects under
 * a root. The Animate methods go through MakeTrack, which packs and sorts the keys, and then Add.
 * SampleAnimation clamps the time, finds each track's object and calls Apply, which writes one
 * property from the key or blend that Locate and Evaluate give. Tracks apply in the order they
 * were added, so where two drive the same property the later one wins.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// toKey packs a value of type T into the keyframe's four floats or its sprite, so one routine
// serves every kind of track.
template <class T, class F>
AnimationTrack MakeTrack(const std::string& path, AnimatedProperty property, Interpolation interpolation,
                         const std::vector<std::pair<float, T>>& keys, F&& toKey) {
    AnimationTrack track{path, property, interpolation, {}};
    for (auto& [time, value] : keys) {
        Keyframe key;
        key.time = time;
        toKey(key, value);
        track.keys.push_back(std::move(key));
    }
    // Stable, so keys at the same time keep their given order and can make a jump: keys a at 0, b
    // at 1, c at 1 and d at 2 blend from a to b, then from c to d.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return track;
}

void PutVector(Keyframe& key, const Vector3& v) { key.value = {v.x, v.y, v.z, 0}; }

// The key at or before time and the blend towards the next one.
std::pair<size_t, float> Locate(const AnimationTrack& track, float time) {
    const auto& keys = track.keys;
    // After these two checks time lies strictly between the first and last keys, so the search
    // below finds a key on each side and i + 1 is in range.
    if (time <= keys.front().time) return {0, 0};
    if (time >= keys.back().time) return {keys.size() - 1, 0};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // With keys at 0, 1 and 3 and time 2, next is the key at 3, i is 1 and u is (2 - 1) / 2 = 0.5.
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    float u = span > 0 ? (time - keys[i].time) / span : 1;
    if (track.interpolation == Interpolation::Step) u = 0;
    // Eases in and out: u = 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they
    // are.
    if (track.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    return {i, u};
}

std::array<float, 4> Evaluate(const AnimationTrack& track, float time) {
    auto [i, u] = Locate(track, time);
    const auto& a = track.keys[i].value;
    // Must come before key i + 1 is read: when Locate stops at the last key there is no next one.
    if (u <= 0) return a;
    const auto& b = track.keys[i + 1].value;
    return {a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u, a[2] + (b[2] - a[2]) * u, a[3] + (b[3] - a[3]) * u};
}

void Apply(const AnimationTrack& track, GameObject* target, float time) {
    if (track.property == AnimatedProperty::Sprite) {
        // A sprite cannot be blended, so only the key index from Locate is used.
        if (auto* image = target->GetComponent<Image>()) image->sprite = track.keys[Locate(track, time).first].sprite;
        return;
    }
    auto v = Evaluate(track, time);
    Transform* t = target->transform();
    switch (track.property) {
        case AnimatedProperty::LocalPosition: t->localPosition = {v[0], v[1], v[2]}; break;
        case AnimatedProperty::LocalScale: t->localScale = {v[0], v[1], v[2]}; break;
        // Each angle blends as a plain number, not the shortest way round: halfway from 350 to 10
        // is 180.
        case AnimatedProperty::LocalEulerAngles: t->localEulerAngles = {v[0], v[1], v[2]}; break;
        // Reads the key itself rather than the blend, so the object switches at a key's time.
        // SetActive can stop the animation that is sampling, which is why Animation::LateUpdate
        // checks its entry again afterwards.
        case AnimatedProperty::Active: target->SetActive(track.keys[Locate(track, time).first].value[0] > 0.5f); break;
        case AnimatedProperty::GraphicColor:
            if (auto* g = target->GetComponent<Graphic>()) g->color = {v[0], v[1], v[2], v[3]};
            break;
        case AnimatedProperty::GraphicAlpha:
            // Leaves red, green and blue alone, so a fade works on whatever colour the graphic
            // has.
            if (auto* g = target->GetComponent<Graphic>()) g->color.a = v[0];
            break;
        case AnimatedProperty::GroupAlpha:
            if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = v[0];
            break;
        case AnimatedProperty::Sprite: break;
    }
}

}  // namespace

AnimationClip& AnimationClip::Add(AnimationTrack track) {
    // Every stored track therefore has at least one key, which length and Locate need for their
    // unchecked front() and back().
    if (track.keys.empty()) return *this;
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AnimatePosition(const std::string& path, const Keys<Vector3>& keys,
                                              Interpolation interpolation) {
    return Add(MakeTrack(path, AnimatedProperty::LocalPosition, interpolation, keys, PutVector));
}

AnimationClip& AnimationClip::AnimateScale(const std::string& path, const Keys<Vector3>& keys,
                                           Interpolation interpolation) {
    return Add(MakeTrack(path, AnimatedProperty::LocalScale, interpolation, keys, PutVector));
}

AnimationClip& AnimationClip::AnimateRotation(const std::string& path, const Keys<Vector3>& keys,
                                              Interpolation interpolation) {
    return Add(MakeTrack(path, AnimatedProperty::LocalEulerAngles, interpolation, keys, PutVector));
}

AnimationClip& AnimationClip::AnimateColor(const std::string& path, const Keys<Color>& keys,
                                           Interpolation interpolation) {
    return Add(MakeTrack(path, AnimatedProperty::GraphicColor, interpolation, keys,
                         [](Keyframe& k, const Color& c) { k.value = {c.r, c.g, c.b, c.a}; }));
}

AnimationClip& AnimationClip::AnimateAlpha(const std::string& path, const Keys<float>& keys,
                                           Interpolation interpolation) {
    return Add(MakeTrack(path, AnimatedProperty::GraphicAlpha, interpolation, keys,
                         [](Keyframe& k, float a) { k.value = {a, 0, 0, 0}; }));
}

AnimationClip& AnimationClip::AnimateGroupAlpha(const std::string& path, const Keys<float>& keys,
                                                Interpolation interpolation) {
    return Add(MakeTrack(path, AnimatedProperty::GroupAlpha, interpolation, keys,
                         [](Keyframe& k, float a) { k.value = {a, 0, 0, 0}; }));
}

AnimationClip& AnimationClip::AnimateActive(const std::string& path, const Keys<bool>& keys) {
    // On is stored as 1 and off as 0; Apply tells them apart at 0.5.
    return Add(MakeTrack(path, AnimatedProperty::Active, Interpolation::Step, keys,
                         [](Keyframe& k, bool on) { k.value = {on ? 1.0f : 0.0f, 0, 0, 0}; }));
}

AnimationClip& AnimationClip::AnimateSprite(const std::string& path, const Keys<SpriteRef>& keys) {
    return Add(MakeTrack(path, AnimatedProperty::Sprite, Interpolation::Step, keys,
                         [](Keyframe& k, const SpriteRef& s) { k.sprite = s; }));
}

// Extends the clip but does not cut it: with a last key at 2 s, SetLength(3) holds the last pose
// for one more second and SetLength(1) still gives 2. Keep it at zero or above, since it can be
// the upper bound of the clamp in SampleAnimation.
AnimationClip& AnimationClip::SetLength(float seconds) {
    length_ = seconds;
    return *this;
}

float AnimationClip::length() const {
    float end = length_;
    for (auto& track : tracks_) end = std::max(end, track.keys.back().time);
    return end;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    time = std::clamp(time, 0.0f, length());
    for (auto& track : tracks_) {
        // The path is looked up again for every sample, so no pointer to a child is kept that
        // could outlive it.
        GameObject* target = track.path.empty() ? root : root->FindChild(track.path);
        if (target && !target->IsDestroying()) Apply(track, target, time);
    }
}

}  // namespace engine
