#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/minigames/dragdrop/Game_W01.h"
#include "app/game/minigames/dragdrop/WordFormingScene.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// W01's classroom wall: a row of three drop boxes above, and below them the
// five card places, each card held by its own slot so a card goes back there.

namespace {

constexpr engine::Color kWall{0.98f, 0.93f, 0.8f, 1};
constexpr engine::Color kBoard{0.36f, 0.55f, 0.42f, 1};
constexpr engine::Color kBox{0.93f, 0.97f, 0.9f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr int kBoxes = 3;
constexpr float kBoxGap = 190;
constexpr float kBoxY = 170;
constexpr float kCardY = -250;
constexpr engine::Vector2 kSlot = WordFormingScene::kSlot;

}  // namespace

void Game_W01::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kWall);
    engine::Transform* canvas = root->transform();
    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1920, 1080}, {0, 0});
    AppClips::AttachDefault(panel, "panel_show", true);
    engine::Image* board =
        UiBuild::Panel("Image_Board", panel->transform(), {kBoxGap * kBoxes + 80, 340}, {0, kBoxY}, kBoard);
    board->raycastTarget = false;
    // Rows that centre whatever this question shows.
    engine::GameObject* boxRow =
        MiniGameScene::Row("Boxes", board->transform(), {1800, kSlot.y}, {0, 0}, kBoxGap - kSlot.x);

    auto* game = root->AddComponent<Game_W01>();
    game->answerMainPanel = panel;
    for (int box = 0; box < kBoxes; ++box) WordFormingScene::AddBox(*game, boxRow->transform(), box, {}, kBox);
    WordFormingScene::AddCardRow(*game, panel->transform(), {0, kCardY}, kSymbolInk);
}
