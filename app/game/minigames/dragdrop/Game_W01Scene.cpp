#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/minigames/dragdrop/Game_W01.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

// W01's classroom wall: a row of three drop boxes above, and below them the
// five card places, each card held by its own slot so a card goes back there.

namespace {

constexpr engine::Color kWall{0.98f, 0.93f, 0.8f, 1};
constexpr engine::Color kBoard{0.36f, 0.55f, 0.42f, 1};
constexpr engine::Color kBox{0.93f, 0.97f, 0.9f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr int kBoxes = 3;
constexpr int kCards = WordFormingFlow::kMaxCards;
constexpr float kScale = 0.62f;
constexpr float kBoxGap = 190;
constexpr float kCardGap = 200;
constexpr float kBoxY = 170;
constexpr float kCardY = -250;
constexpr engine::Vector2 kSlot{MiniGameScene::kCardSize.x * kScale, MiniGameScene::kCardSize.y * kScale};

engine::GameObject* Row(const std::string& name, engine::Transform* parent, engine::Vector2 position, float gap) {
    engine::GameObject* row = UiBuild::Node(name, parent, {1800, kSlot.y}, position);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = gap;
    return row;
}

}  // namespace

void Game_W01::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kWall);
    engine::Transform* canvas = root->transform();
    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1920, 1080}, {0, 0});
    auto* appearance = AppClips::Attach(panel, {});
    appearance->clip = AppClips::Get("panel_show");
    appearance->playAutomatically = true;
    engine::Image* board =
        UiBuild::Panel("Image_Board", panel->transform(), {kBoxGap * kBoxes + 80, 340}, {0, kBoxY}, kBoard);
    board->raycastTarget = false;
    // Rows that centre whatever this question shows.
    engine::GameObject* boxRow = Row("Boxes", board->transform(), {0, 0}, kBoxGap - kSlot.x);
    engine::GameObject* cardRow = Row("Cards", panel->transform(), {0, kCardY}, kCardGap - kSlot.x);

    auto* game = root->AddComponent<Game_W01>();
    game->answerMainPanel = panel;
    for (int box = 0; box < kBoxes; ++box) {
        engine::GameObject* holder = UiBuild::Node("Box_" + std::to_string(box), boxRow->transform(), kSlot, {});
        engine::Image* image = UiBuild::Panel("Image_Box", holder->transform(), kSlot, {}, kBox);
        image->gameObject()->AddComponent<Box>()->objIndex = box;
        game->boxImages.emplace_back(image);
        holder->SetActive(false);
    }

    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kCards; ++card) {
        engine::GameObject* slot = UiBuild::Node("Slot_" + std::to_string(card), cardRow->transform(), kSlot, {});
        engine::Button* button = MiniGameScene::AddCard(game->cards, "Card", slot->transform(), {}, kSymbolInk);
        button->gameObject()->SetActive(true);
        button->transform()->localScale = {kScale, kScale, 1};
        auto* drag = button->gameObject()->AddComponent<Drag>();
        drag->objIndex = card;
        game->cardDrags.emplace_back(drag);
        slot->SetActive(false);
    }
}
