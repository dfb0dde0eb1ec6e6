#include "app/game/minigames/listening/Game_T01.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// T01's garden: a sky over a band of grass, and a row of up to five word
// cards in the middle that the answer panel centres on whatever is shown.

namespace {

constexpr engine::Color kSky{0.76f, 0.89f, 0.98f, 1};
constexpr engine::Color kGrass{0.56f, 0.78f, 0.42f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr int kCards = 5;
constexpr float kCardGap = 60;

}  // namespace

void Game_T01::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Grass", canvas, {1920, 260}, {0, -410}, kGrass)->raycastTarget = false;

    engine::GameObject* panel =
        MiniGameScene::AnswerRow(canvas, {1800, MiniGameScene::kCardSize.y}, {0, -10}, kCardGap);

    auto* game = root->AddComponent<Game_T01>();
    game->answerMainPanel = panel;
    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kCards; ++card)
        MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card), panel->transform(), {}, kSymbolInk);
}
