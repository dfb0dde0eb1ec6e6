#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

class AudioManager;
class Utils;
namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The dolphin that blows word cards out of its mouth as bubbles. Each card
// frame carries an arc mover (Tween); the blow sends every given frame from
// the mouth to the place it stands at, growing from a small scale.
struct DolphinBlow {
    static constexpr const char* kBubbleSound = "Sounds/Game/Effect/D07_T06_bubble";
    // How long the dolphin shows its blowing sprite, and how long a bubble grows.
    static constexpr float kBlowSeconds = 0.6f;
    static constexpr float kGrowSeconds = 0.5f;

    engine::Ref<engine::Image> dolphinImage;
    // [0] at rest, [1] blowing.
    std::array<engine::SpriteRef, 2> dolphinSprites;
    // The point at the dolphin's mouth where the bubbles start.
    engine::Ref<engine::GameObject> mouthObj;

    // The bubble sound; the blowing sprite for kBlowSeconds (a keyless delay
    // of Utils); each frame shown at smallScale, grown to full size in
    // kGrowSeconds, and flown by its arc mover at `speed` from the mouth to
    // its own world position, without a callback.
    void Blow(Utils& utils, AudioManager& audio, const std::vector<engine::Image*>& frames, float speed,
              engine::Vector3 smallScale) const;
};
