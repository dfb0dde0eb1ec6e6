#include "app/game/minigames/listening/Game_E01.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

// E01's quiz board: a classroom wall with a chalkboard on which the cards
// stand in two rows of six, the panel centring whatever rows are shown.

namespace {

constexpr engine::Color kWall{0.93f, 0.87f, 0.74f, 1};
constexpr engine::Color kBoard{0.2f, 0.36f, 0.27f, 1};
constexpr engine::Color kBoardRim{0.55f, 0.38f, 0.22f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr float kCardGap = 40;
constexpr float kRowGap = 36;
// The two rows of tall cards fit under the host's bar at this scale.
constexpr float kBoardScale = 0.78f;

}  // namespace

void Game_E01::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kWall);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_BoardRim", canvas, {1680, 880}, {0, -50}, kBoardRim)->raycastTarget = false;
    UiBuild::Panel("Image_Board", canvas, {1640, 840}, {0, -50}, kBoard)->raycastTarget = false;

    const float height = MiniGameScene::kCardSize.y * 2 + kRowGap;
    engine::GameObject* panel = MiniGameScene::AnswerPanel(canvas, {1800, height}, {0, -50});
    panel->transform()->localScale = {kBoardScale, kBoardScale, 1};
    auto* rows = panel->AddComponent<engine::VerticalLayoutGroup>();
    rows->childAlignment = engine::TextAnchor::MiddleCenter;
    rows->spacing = kRowGap;
    const engine::Vector2 rowSize{1800, MiniGameScene::kCardSize.y};
    engine::GameObject* first = MiniGameScene::Row("Row_1", panel->transform(), rowSize, {}, kCardGap);
    engine::GameObject* second = MiniGameScene::Row("Panel_Answer2", panel->transform(), rowSize, {}, kCardGap);
    second->SetActive(false);

    auto* game = root->AddComponent<Game_E01>();
    game->answerMainPanel = panel;
    game->answer2Panel = second;
    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kMostCards; ++card)
        MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card),
                               (card < kRowCards ? first : second)->transform(), {}, kSymbolInk);
}
