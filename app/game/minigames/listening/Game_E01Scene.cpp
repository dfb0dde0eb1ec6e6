#include "app/game/minigames/listening/Game_E01.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

    const MiniGameScene::TwoRows rows =
        MiniGameScene::TwoRowAnswerPanel(canvas, {0, -50}, kBoardScale, kRowGap, kCardGap);

    auto* game = root->AddComponent<Game_E01>();
    game->answerMainPanel = rows.panel;
    game->answer2Panel = rows.second;
    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kMostCards; ++card)
        MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card),
                               (card < kRowCards ? rows.first : rows.second)->transform(), {}, kSymbolInk);
}
