#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop };

// What a track drives on the object at its path.
enum class AnimatedProperty {
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    Active,
    GraphicColor,  // the colour of the object's image or text
    GraphicAlpha,  // only the alpha of that colour
    GroupAlpha,    // the alpha of the object's canvas group
    Sprite,        // the sprite of the object's image
};

// How values between two keys are found; Active and Sprite tracks always step.
enum class Interpolation { Linear, Smooth, Step };

struct Keyframe {
    float time = 0;
    std::array<float, 4> value{};
    SpriteRef sprite;
};

// Keys for one property of the object at a path below the animated object
// ("" is the animated object itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // in increasing time
};

// A named clip of keyframe tracks, authored in code. Sampling poses the
// objects at a time; tracks whose object or component is missing are skipped.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once)
        : name(std::move(name)), wrapMode(wrapMode) {}

    std::string name;
    WrapMode wrapMode;

    template <class T>
    using Keys = std::vector<std::pair<float, T>>;

    AnimationClip& AnimatePosition(const std::string& path, const Keys<Vector3>& keys,
                                   Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AnimateScale(const std::string& path, const Keys<Vector3>& keys,
                                Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AnimateRotation(const std::string& path, const Keys<Vector3>& keys,
                                   Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AnimateColor(const std::string& path, const Keys<Color>& keys,
                                Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AnimateAlpha(const std::string& path, const Keys<float>& keys,
                                Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AnimateGroupAlpha(const std::string& path, const Keys<float>& keys,
                                     Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AnimateActive(const std::string& path, const Keys<bool>& keys);
    AnimationClip& AnimateSprite(const std::string& path, const Keys<SpriteRef>& keys);
    // Makes the clip last at least seconds (a clip otherwise ends at its last key).
    AnimationClip& SetLength(float seconds);

    // The time of the last key, or the set length when longer.
    float length() const;
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Poses the tree under root as the clip stands at time (clamped to the clip).
    void SampleAnimation(GameObject* root, float time) const;

private:
    AnimationClip& Add(AnimationTrack track);

    std::vector<AnimationTrack> tracks_;
    float length_ = 0;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

}  // namespace engine
