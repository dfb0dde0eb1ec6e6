#include <string>

#include "app/game/minigames/multitarget/Game_T07.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

// T07's ball park: the sky over the grass, the pitching frame with its nine
// boards in three rows at the left, the pitcher's mound at the lower right
// where each throw starts, and the point high in the air that a missed ball
// flies to.

namespace {

constexpr engine::Color kSky{0.62f, 0.82f, 0.98f, 1};
constexpr engine::Color kGrass{0.36f, 0.66f, 0.32f, 1};
constexpr engine::Color kFrameWood{0.36f, 0.25f, 0.16f, 1};
constexpr engine::Color kMound{0.78f, 0.6f, 0.4f, 1};
constexpr engine::Color kSymbolInk{0.14f, 0.18f, 0.3f, 1};
constexpr engine::Vector2 kBoardSize{240, 260};
constexpr float kBoardGap = 16;
// Below the host's progress bars.
constexpr engine::Vector2 kFramePlace{-220, 10};
constexpr engine::Vector2 kBallSize{96, 96};

}  // namespace

void Game_T07::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Grass", canvas, {1920, 420}, {0, -330}, kGrass)->raycastTarget = false;
    UiBuild::Panel("Image_Mound", canvas, {380, 120}, {640, -400}, kMound)->raycastTarget = false;
    auto* game = root->AddComponent<Game_T07>();
    game->colors = {engine::Color{0.13f, 0.42f, 0.24f, 1}, kSymbolInk, engine::Color{1, 0, 0, 1},
                    engine::Color{1, 0.8f, 0.25f, 1}};

    const engine::Vector2 frameSize{3 * kBoardSize.x + 4 * kBoardGap, 3 * kBoardSize.y + 4 * kBoardGap};
    UiBuild::Panel("Image_Frame", canvas, frameSize, kFramePlace, kFrameWood)->raycastTarget = false;
    engine::GameObject* panel = MiniGameScene::AnswerPanel(canvas, frameSize, kFramePlace);
    auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kBoardSize;
    grid->spacing = {kBoardGap, kBoardGap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    game->answerMainPanel = panel;

    // Every board is the same board picture, whatever its word: its look comes from its colour.
    game->cards.symbolAtlas = PlaceholderCast::SymbolAtlas();
    for (auto& frame : game->cards.answerSprites)
        frame = engine::SpriteLibrary::Get(PlaceholderCast::kPitchBoard, kBoardSize);
    for (int board = 0; board < kBoards; ++board) {
        engine::Button* button = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(board),
                                                        panel->transform(), {}, kSymbolInk);
        AppClips::AddTo(button->gameObject()->GetComponent<engine::Animation>(), {kBoardHit});
        // Its drawing layer: a knocked-down board comes over the others and the ball.
        auto* layer = button->gameObject()->AddComponent<engine::Canvas>();
        layer->overrideSorting = true;
    }

    engine::GameObject* mound = UiBuild::Node("Pitcher", canvas, kBallSize, {640, -330});
    engine::Image* ball = UiBuild::Picture("Ball", mound->transform(), kBallSize, {}, "baseball");
    ball->raycastTarget = false;
    AppClips::Attach(ball->gameObject(), {kBallFadeout});
    ball->gameObject()->SetActive(false);
    game->baseball = ball->gameObject();
    game->airBall = UiBuild::Node("AirBall", canvas, kBallSize, {420, 470});
}
