#include <string>

#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D02.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// D02's evening sky: the two half cards one above the other in the middle
// (the start spreads them further apart), the whole word's card between
// them, and the sparkling burst where the halves meet.

namespace {

constexpr engine::Color kSky{0.88f, 0.86f, 0.98f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
// The halves' holders before the spread: 280 px apart, met at the middle.
constexpr float kHalfY = 140;

}  // namespace

void Game_D02::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Picture("Image_Moon", canvas, {200, 200}, {-720, 330}, "moon")->raycastTarget = false;
    UiBuild::Picture("Image_Star_0", canvas, {110, 110}, {640, 360}, "star")->raycastTarget = false;
    UiBuild::Picture("Image_Star_1", canvas, {80, 80}, {-560, -300}, "star")->raycastTarget = false;
    UiBuild::Picture("Image_Star_2", canvas, {90, 90}, {560, -220}, "star")->raycastTarget = false;

    auto* demo = root->AddComponent<Game_D02>();
    DemoSceneKit::BuildBlur(canvas, *demo);
    MiniGameScene::PrepareCards(demo->cards, PlaceholderCast::kLitCardFrame);
    DemoSceneKit::AddCard(*demo, "Card_Top", canvas, {0, kHalfY}, kSymbolInk);
    DemoSceneKit::AddCard(*demo, "Card_Bottom", canvas, {0, -kHalfY}, kSymbolInk);
    DemoSceneKit::AddCard(*demo, "Card_Whole", canvas, {0, 0}, kSymbolInk);
    demo->boomParticle = DemoSceneKit::BuildBurst(canvas, {0, 0});
    DemoSceneKit::BuildMenuButtons(canvas, *demo, {{-620, -300}, {620, -300}});
}
