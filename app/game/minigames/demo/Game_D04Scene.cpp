#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D04.h"
#include "app/game/minigames/tone/ToneSceneKit.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// D04's race track: the four race cars of the tone-choice mini-game T10,
// each under the card of its tone. A car stands at half its full size; it
// comes to the middle under the centre card growing to full size, revs there
// and goes back. The end menu's buttons stand at the bottom between the
// middle cars.

namespace {

constexpr engine::Color kMain{0.93f, 0.36f, 0.18f, 1};
constexpr engine::Color kGlow{1, 0.85f, 0.2f, 0.8f};
// A car's full size, in the middle; at its place it stands at half of it.
constexpr engine::Vector2 kFullCar{ToneSceneKit::kCarSize.x * 2, ToneSceneKit::kCarSize.y * 2};
constexpr float kHomeScale = 0.5f;

}  // namespace

void Game_D04::BuildScene(engine::Scene&) {
    engine::GameObject* root = ToneSceneKit::BeginRaceTrack();
    engine::Transform* canvas = root->transform();
    auto* demo = root->AddComponent<Game_D04>();
    demo->mainColor = kMain;
    demo->glowColor = kGlow;
    MiniGameScene::PrepareCards(demo->cards, PlaceholderCast::kLitCardFrame);
    for (int car = 0; car < kCars; ++car) {
        ToneSceneKit::RaceBoard board =
            ToneSceneKit::AddRaceBoard(demo->cards, car, canvas, ToneSceneKit::kRaceInk, kFullCar);
        // The car buttons take taps only at the end menu, and are not dimmed before.
        auto* button = board.board->GetComponent<engine::Button>();
        button->transition = engine::Selectable::Transition::None;
        button->interactable = false;
        board.carPanel->transform()->localScale = {kHomeScale, kHomeScale, 1};
        // In the middle the car revs in place rather than driving off.
        board.driveOff->clip = AppClips::Get("car_rev");
        demo->answerBoardGlowAnims.emplace_back(board.glow);
        demo->carPanelObjs.emplace_back(board.carPanel);
        demo->carIdleImages.emplace_back(board.idleCar);
        demo->carAnims.emplace_back(board.driveOff);
        demo->carSmokePSs.emplace_back(board.smoke);
    }
    MiniGameScene::PrepareCards(demo->centerCard, PlaceholderCast::kLitCardFrame);
    ToneSceneKit::AddFadingCard(demo->centerCard, "Card_Center", canvas, {0, 330}, ToneSceneKit::kRaceInk);
    demo->refuelSign = ToneSceneKit::AddRefuelSign(canvas, {300, 300});
    DemoSceneKit::BuildMenuButtons(canvas, *demo, {{-110, -455}, {110, -455}});
}
