#pragma once
#include "engine/core/Math.h"

#include "app/scenes/MiniGameScene.h"

class WordFormingFlow;
namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The parts the word-forming scenes share: the row of five card places
// and the drop boxes, each as small as a card.
namespace WordFormingScene {

inline constexpr float kScale = 0.62f;
// A card place and a box: a card at the scale above.
inline constexpr engine::Vector2 kSlot{MiniGameScene::kCardSize.x * kScale, MiniGameScene::kCardSize.y * kScale};
// From one card place's centre to the next.
inline constexpr float kCardGap = 200;

// The row "Cards" centred at `position`, with the card places "Slot_c" (hidden)
// and in each the card "Card" (its button and Drag), symbols in `ink`.
engine::GameObject* AddCardRow(WordFormingFlow& game, engine::Transform* parent, engine::Vector2 position,
                               engine::Color ink);
// Box `box`: its holder "Box_<box>" (hidden) and in it "Image_Box" of `color`, carrying the Box.
engine::Image* AddBox(WordFormingFlow& game, engine::Transform* parent, int box, engine::Vector2 position,
                      engine::Color color);

}  // namespace WordFormingScene
