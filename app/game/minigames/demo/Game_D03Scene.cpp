#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D03.h"
#include "app/game/minigames/puzzle/PuzzleScene.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// D03's meadow: T11's puzzle (the scattered pieces on the left, the picture
// with its holes on the right), a clear button over the picture for hearing
// the finished word again, and the end menu's buttons.

namespace {

constexpr engine::Color kClear{1, 1, 1, 0};
// Above the pieces that fill the holes, so the finished picture takes the tap.
constexpr int kFinalButtonOrder = PuzzleScene::kPieceOrder + 5;

}  // namespace

void Game_D03::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(PuzzleScene::kMeadow);
    engine::Transform* canvas = root->transform();
    auto* demo = root->AddComponent<Game_D03>();
    demo->colors[0] = PuzzleScene::kMainColor;
    const PuzzleScene::Parts parts = PuzzleScene::Build(canvas, demo->puzzle);
    demo->answerMainPanel = parts.answerPanel;
    for (engine::Image* board : parts.finalBoards) demo->finalBoardImages.emplace_back(board);

    engine::Transform* picture = parts.puzzlePanel->transform();
    engine::Image* face = UiBuild::Panel("Button_Final", canvas, picture->sizeDelta, {}, kClear);
    face->transform()->localPosition = picture->localPosition;
    face->transform()->localScale = picture->localScale;
    auto* own = face->gameObject()->AddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = kFinalButtonOrder;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->interactable = false;
    demo->finalButton = button;

    // Beside the pieces, clear of the picture's button.
    DemoSceneKit::BuildMenuButtons(canvas, *demo, {{-680, -440}, {-380, -440}});
}
