/*
 * Builds the scene under one canvas: scenery first, then the demo component with its blur, its
 * single card in slot 0 and its menu buttons. The component is added before the card because the
 * kit calls fill in its fields.
 */
#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D09.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// D09's meadow: a lawn under a sky and the one word card in the middle,
// whose symbols light up part by part.

namespace {

constexpr engine::Color kSky{0.84f, 0.93f, 0.99f, 1};
constexpr engine::Color kLawn{0.62f, 0.83f, 0.45f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr engine::Color kLitInk{0.93f, 0.33f, 0.12f, 1};

}  // namespace

void Game_D09::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    // Scenery takes no raycasts, so it can't catch a tap meant for the card or the buttons.
    UiBuild::Panel("Image_Lawn", canvas, {1920, 420}, {0, -330}, kLawn)->raycastTarget = false;
    UiBuild::Picture("Image_Tree", canvas, {170, 170}, {-800, -80}, "tree")->raycastTarget = false;
    UiBuild::Picture("Image_Flower", canvas, {170, 170}, {760, -400}, "flower")->raycastTarget = false;

    auto* demo = root->AddComponent<Game_D09>();
    // Entry 0 is the same ink the card is built with, so a part that goes dark again matches the
    // card's normal look.
    demo->answerColors = {kSymbolInk, kLitInk};
    DemoSceneKit::BuildBlur(canvas, *demo);
    MiniGameScene::PrepareCards(demo->cards);
    DemoSceneKit::AddCard(*demo, "Card_0", canvas, {0, 40}, kSymbolInk);
    DemoSceneKit::BuildMenuButtons(canvas, *demo);
}
