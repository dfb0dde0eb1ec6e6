#include <string>

#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D06.h"
#include "app/game/minigames/demo/Game_D08.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// The gopher field of D06 and D08: eight holes in two rows of four (holes 0
// to 3 behind, 4 to 7 in front). In each hole its gopher stands ready to
// pop up holding the hole's card; the card's holder is the hole's button.

namespace {

constexpr engine::Color kField{0.6f, 0.8f, 0.42f, 1};
constexpr engine::Color kSky{0.8f, 0.92f, 0.99f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
// The holes leave the right edge to the menu's buttons.
constexpr float kHoleX[] = {-700, -320, 60, 440};
constexpr float kRowY[] = {190, -300};
// The cards are held small, at the gophers' paws.
constexpr float kCardScale = 0.72f;

void BuildHole(Game_D06& demo, engine::Transform* field, int h) {
    engine::GameObject* hole =
        UiBuild::Node("Hole_" + std::to_string(h), field, {400, 430}, {kHoleX[h % 4], kRowY[h / 4]});
    UiBuild::Picture("Image_Hole", hole->transform(), {300, 90}, {0, -160}, PlaceholderCast::kGopherHole)
        ->raycastTarget = false;
    // The gopher's clips move it about its resting place, the origin of its stand.
    engine::GameObject* stand = UiBuild::Node("Gopher", hole->transform(), {230, 230}, {0, -70});
    engine::Image* gopher = UiBuild::Picture("Image_Gopher", stand->transform(), {230, 230}, {}, "gopher");
    gopher->raycastTarget = false;
    engine::Animation* clips = AppClips::Attach(gopher->gameObject(), {"gopher_down"});
    clips->clip = AppClips::Get("gopher_up");
    clips->playAutomatically = true;
    gopher->gameObject()->SetActive(false);
    demo.gopherAnims[h] = clips;

    engine::GameObject* paws = UiBuild::Node("Card", hole->transform(), MiniGameScene::kCardSize, {0, 110});
    paws->transform()->localScale = {kCardScale, kCardScale, 1};
    engine::GameObject* holder = DemoSceneKit::AddCard(demo, "Button_Hole", paws->transform(), {}, kSymbolInk);
    DemoSceneKit::SetHolderClip(holder, "pop");
    // The hole's button stands from the start; its card frame shows when the card comes up.
    holder->SetActive(true);
    demo.cards.Frame(h)->gameObject()->SetActive(false);
}

template <class Demo>
void BuildField() {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Field", canvas, {1920, 800}, {0, -140}, kField)->raycastTarget = false;
    auto* demo = root->AddComponent<Demo>();
    DemoSceneKit::BuildBlur(canvas, *demo);
    MiniGameScene::PrepareCards(demo->cards, PlaceholderCast::kLitCardFrame);
    for (int h = 0; h < Game_D06::kHoles; ++h) BuildHole(*demo, canvas, h);
    DemoSceneKit::BuildMenuButtons(canvas, *demo, {{820, 130}, {820, -150}});
}

}  // namespace

void Game_D06::BuildScene(engine::Scene&) { BuildField<Game_D06>(); }
void Game_D08::BuildScene(engine::Scene&) { BuildField<Game_D08>(); }
