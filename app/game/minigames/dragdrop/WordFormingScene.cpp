/*
 * Builds the card places and drop boxes of the word-forming scenes and registers them with the
 * flow. Slots and box holders start inactive, so nothing shows until a question needs it. An
 * item's index must equal its position in the flow's lists.
 */
#include "app/game/minigames/dragdrop/WordFormingScene.h"

#include <string>

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/flow/WordFormingFlow.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace WordFormingScene {

engine::GameObject* AddCardRow(WordFormingFlow& game, engine::Transform* parent, engine::Vector2 position,
                               engine::Color ink) {
    // The row wants the space between slots, so the slot width is taken off the pitch.
    engine::GameObject* row = MiniGameScene::Row("Cards", parent, {1800, kSlot.y}, position, kCardGap - kSlot.x);
    MiniGameScene::PrepareCards(game.cards);
    for (int card = 0; card < WordFormingFlow::kMaxCards; ++card) {
        engine::GameObject* slot = UiBuild::Node("Slot_" + std::to_string(card), row->transform(), kSlot, {});
        // The card's clips scale the card itself, so its smaller size is the slot's.
        slot->transform()->localScale = {kScale, kScale, 1};
        engine::Button* button = MiniGameScene::AddCard(game.cards, "Card", slot->transform(), {}, ink);
        // The card itself is active, which leaves its visibility to the slot switched off below.
        button->gameObject()->SetActive(true);
        auto* drag = button->gameObject()->AddComponent<Drag>();
        drag->objIndex = card;
        game.cardDrags.emplace_back(drag);
        slot->SetActive(false);
    }
    return row;
}

engine::Image* AddBox(WordFormingFlow& game, engine::Transform* parent, int box, engine::Vector2 position,
                      engine::Color color) {
    engine::GameObject* holder = UiBuild::Node("Box_" + std::to_string(box), parent, kSlot, position);
    engine::Image* image = UiBuild::Panel("Image_Box", holder->transform(), kSlot, {}, color);
    image->gameObject()->AddComponent<Box>()->objIndex = box;
    // The image is appended whatever `box` says, so callers must add boxes in rising order from 0.
    game.boxImages.emplace_back(image);
    holder->SetActive(false);
    return image;
}

}  // namespace WordFormingScene
