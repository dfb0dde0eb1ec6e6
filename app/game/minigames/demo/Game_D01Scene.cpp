/*
 * Lays out the card parade's screen from back to front: backdrop, blur, card row, then menu
 * buttons. The component is added to the root before the cards, because the kit's functions write
 * what they build into its fields.
 */
#include <string>
#include <tuple>

#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D01.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// D01's garden: a lawn under a sky with flowers at its edges, and the row of
// five card slots across the middle.

namespace {

constexpr engine::Color kSky{0.8f, 0.92f, 0.99f, 1};
constexpr engine::Color kLawn{0.62f, 0.83f, 0.45f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
// Distance between the centres of neighbouring slots.
constexpr float kSlotStep = 330;

}  // namespace

void Game_D01::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    // 420 high and centred at -330, the lawn covers y from -540, the screen's bottom edge, up to
    // -120. Like the pictures below, it lets taps through.
    UiBuild::Panel("Image_Lawn", canvas, {1920, 420}, {0, -330}, kLawn)->raycastTarget = false;
    for (auto [name, sprite, x, y] : {std::tuple{"Image_Tree", "tree", -800.0f, -80.0f},
                                      std::tuple{"Image_Flower", "flower", -690.0f, -400.0f},
                                      std::tuple{"Image_Butterfly", "butterfly", 720.0f, 400.0f},
                                      std::tuple{"Image_Flowers", "flower", 760.0f, -400.0f}})
        UiBuild::Picture(name, canvas, {170, 170}, {x, y}, sprite)->raycastTarget = false;

    auto* demo = root->AddComponent<Game_D01>();
    DemoSceneKit::BuildBlur(canvas, *demo);
    engine::GameObject* row = UiBuild::Node("Panel_Answer", canvas, {1800, MiniGameScene::kCardSize.y}, {0, 30});
    demo->answerMainPanel = row;
    MiniGameScene::PrepareCards(demo->cards);
    // Subtracting 2 centres five slots on the row: their x positions are -660, -330, 0, 330 and
    // 660.
    for (int i = 0; i < kCardLimit; ++i)
        DemoSceneKit::AddCard(*demo, "Card_" + std::to_string(i), row->transform(), {kSlotStep * (i - 2), 0},
                              kSymbolInk);
    DemoSceneKit::BuildMenuButtons(canvas, *demo);
}
