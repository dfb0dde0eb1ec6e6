#include "app/scenes/DolphinSea.h"

#include <string>

#include "app/components/Tween.h"
#include "app/game/flow/DolphinBlow.h"
#include "app/game/flow/WordCards.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Image.h"

namespace DolphinSea {

namespace {

constexpr engine::Color kDeepWater{0.3f, 0.62f, 0.86f, 1};
constexpr engine::Color kSand{0.96f, 0.87f, 0.62f, 1};
// The dolphin faces left; the image stands by its right edge, so the wider
// blowing picture (the puff before its nose) grows to the left of it.
constexpr float kDolphinSide = 380;
constexpr engine::Vector2 kDolphinRightEdge{900, -230};
// The mouth, from the image's right edge.
constexpr engine::Vector2 kMouth{-350, 30};
// A bubble's diameter by the word's symbol count: room for the column of symbols.
constexpr float kBubbleSide[] = {250, 360, 470};

}  // namespace

void Build(engine::Transform* canvas, DolphinBlow& dolphin) {
    UiBuild::Panel("Image_DeepWater", canvas, {1920, 380}, {0, -350}, kDeepWater)->raycastTarget = false;
    UiBuild::Panel("Image_Sand", canvas, {1920, 110}, {0, -485}, kSand)->raycastTarget = false;
    engine::Image* image = UiBuild::Picture("Image_Dolphin", canvas, {kDolphinSide, kDolphinSide}, kDolphinRightEdge,
                                            kDolphinRest);
    image->raycastTarget = false;
    image->transform()->pivot = {1, 0.5f};
    dolphin.dolphinImage = image;
    dolphin.dolphinSprites = {engine::SpriteLibrary::Get(kDolphinRest, {kDolphinSide, kDolphinSide}),
                              engine::SpriteLibrary::Get(kDolphinBlowing, {2 * kDolphinSide, kDolphinSide})};
    dolphin.mouthObj = UiBuild::Node("Mouth", canvas, {10, 10},
                                     {kDolphinRightEdge.x + kMouth.x, kDolphinRightEdge.y + kMouth.y});
}

void UseBubbleFrames(WordCards& cards) {
    for (int size = 1; size <= 3; ++size) {
        const engine::Vector2 side{kBubbleSide[size - 1], kBubbleSide[size - 1]};
        cards.answerSprites[WordCards::FrameIndex(size, false)] =
            engine::SpriteLibrary::Get(PlaceholderCast::kBubbleFrame + std::to_string(size), side);
        cards.answerSprites[WordCards::FrameIndex(size, true)] =
            engine::SpriteLibrary::Get(PlaceholderCast::kLitBubbleFrame + std::to_string(size), side);
    }
}

void MakeBubble(engine::Image* frame) {
    if (frame) frame->gameObject()->AddComponent<Tween>();
}

}  // namespace DolphinSea
