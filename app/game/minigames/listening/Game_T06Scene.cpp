#include <string>

#include "app/game/minigames/listening/Game_T06.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/DolphinSea.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T06's sea: the dolphin at the right, and the panel of bubble places low in
// the water (three above, two below), which rises 500 units once the bubbles
// are out, so that they end in the upper half of the screen.

namespace {

constexpr engine::Color kWater{0.55f, 0.83f, 0.95f, 1};
constexpr engine::Color kSymbolInk{0.1f, 0.25f, 0.45f, 1};
constexpr float kPanelStartY = -300;
constexpr float kTopRowY = 100;
constexpr float kBottomRowY = -120;
constexpr float kTopRowX[] = {-700, -330, 40};
constexpr float kBottomRowX[] = {-515, -145};
// The rows hold their bubbles at less than full size.
constexpr float kRowScale = 0.65f;
constexpr int kCards = 5;

engine::GameObject* Row(const char* name, engine::Transform* panel, float y) {
    engine::GameObject* row = UiBuild::Node(name, panel, {1400, MiniGameScene::kCardSize.y}, {0, y});
    row->transform()->localScale = {kRowScale, kRowScale, 1};
    return row;
}

}  // namespace

void Game_T06::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kWater);
    engine::Transform* canvas = root->transform();
    auto* game = root->AddComponent<Game_T06>();
    DolphinSea::Build(canvas, game->dolphin);

    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1400, 700}, {0, kPanelStartY});
    engine::GameObject* top = Row("Row_Top", panel->transform(), kTopRowY);
    engine::GameObject* bottom = Row("Panel_Answer2", panel->transform(), kBottomRowY);
    game->answerMainPanel = panel;
    game->answer2Panel = bottom;

    MiniGameScene::PrepareCards(game->cards);
    DolphinSea::UseBubbleFrames(game->cards);
    for (int card = 0; card < kCards; ++card) {
        const bool above = card < 3;
        const float x = (above ? kTopRowX[card] : kBottomRowX[card - 3]) / kRowScale;
        engine::Button* button = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card),
                                                        (above ? top : bottom)->transform(), {x, 0}, kSymbolInk);
        AppClips::AddTo(button->gameObject()->GetComponent<engine::Animation>(), {"answer_floating"});
        engine::Image* frame = game->cards.Frame(card);
        // The first question's bubbles take taps only once they are out.
        frame->raycastTarget = false;
        DolphinSea::MakeBubble(frame);
    }
}
