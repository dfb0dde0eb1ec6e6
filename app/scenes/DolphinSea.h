#pragma once

struct DolphinBlow;
struct WordCards;
namespace engine {
class Image;
class Transform;
}  // namespace engine

// The sea of the dolphin-bubble mini-games: water over a band of sand, and
// the dolphin at the right, facing left, with the point at its mouth where
// the bubbles come out. The word cards are bubbles.
namespace DolphinSea {

// The sprite names of the dolphin at rest and blowing.
inline constexpr const char* kDolphinRest = "dolphin";
inline constexpr const char* kDolphinBlowing = "blowing";

// The water and sand (over the screen's background) and the dolphin, handed to `dolphin`.
void Build(engine::Transform* canvas, DolphinBlow& dolphin);
// The cards' six frames become bubbles, sized to the word's symbols (after MiniGameScene::PrepareCards).
void UseBubbleFrames(WordCards& cards);
// Gives a card frame the arc mover that flies it out of the mouth.
void MakeBubble(engine::Image* frame);

}  // namespace DolphinSea
