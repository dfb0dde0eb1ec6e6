#include <string>

#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D07.h"
#include "app/scenes/DolphinSea.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// D07's sea: the dolphin at the right, and two rows of bubble card slots that
// it blows its cards out to (slots 0 to 2 above, 3 and 4 below).

namespace {

constexpr engine::Color kWater{0.55f, 0.83f, 0.95f, 1};
constexpr engine::Color kSymbolInk{0.1f, 0.25f, 0.45f, 1};
// Slot x by row; the rows hold their bubbles at less than full size.
constexpr float kFirstRowX[] = {-650, -260, 130};
constexpr float kSecondRowX[] = {-455, -65};
constexpr float kRowScale = 0.72f;

engine::GameObject* Row(const char* name, engine::Transform* canvas, float y) {
    engine::GameObject* row = UiBuild::Node(name, canvas, {1400, MiniGameScene::kCardSize.y}, {0, y});
    row->transform()->localScale = {kRowScale, kRowScale, 1};
    return row;
}

}  // namespace

void Game_D07::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kWater);
    engine::Transform* canvas = root->transform();
    auto* demo = root->AddComponent<Game_D07>();
    DolphinSea::Build(canvas, demo->dolphin);
    DemoSceneKit::BuildBlur(canvas, *demo);

    engine::GameObject* first = Row("Panel_Answer", canvas, 215);
    engine::GameObject* second = Row("Panel_Answer2", canvas, -235);
    demo->answerMainPanel = first;
    demo->answer2Panel = second;
    MiniGameScene::PrepareCards(demo->cards);
    DolphinSea::UseBubbleFrames(demo->cards);
    for (int i = 0; i < kCardLimit; ++i) {
        const bool above = i < 3;
        const float x = (above ? kFirstRowX[i] : kSecondRowX[i - 3]) / kRowScale;
        engine::GameObject* holder = DemoSceneKit::AddCard(*demo, "Card_" + std::to_string(i),
                                                           (above ? first : second)->transform(), {x, 0}, kSymbolInk);
        DemoSceneKit::SetHolderClip(holder, "pop");
        DolphinSea::MakeBubble(demo->cards.Frame(i));
    }
    DemoSceneKit::BuildMenuButtons(canvas, *demo);
}
