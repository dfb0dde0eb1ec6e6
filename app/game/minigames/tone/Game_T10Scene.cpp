/*
 * Builds T10's race track and fills the lists the tone-choice flow works with. Each card number
 * names one board: its glow, car panel, idle car, drive-off and smoke share that index. Creation
 * order is drawing order, so the finale's sky comes after the boards and the black cover comes
 * last, over everything else. The finale's sky and car start hidden.
 */
#include "app/game/minigames/tone/Game_T10.h"
#include "app/game/minigames/tone/ToneSceneKit.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// T10's race track: four boards in a row, each a tone card over its race
// car; the tapped car drives to the centre under the word and races off
// behind a black cover. The finale car crosses a fireworks sky.

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr engine::Color kInk = ToneSceneKit::kRaceInk;
constexpr engine::Color kNight{0.10f, 0.10f, 0.28f, 1};

// Appends one entry to each list, so the calls must run upward from card 0 without a gap, or the
// lists no longer match the card numbers.
void AddBoard(Game_T10& game, int card, Transform* canvas) {
    ToneSceneKit::RaceBoard board = ToneSceneKit::AddRaceBoard(game.cards, card, canvas, kInk);
    game.answerBoardGlowAnims.emplace_back(board.glow);
    game.carPanelObjs.emplace_back(board.carPanel);
    game.carIdleImages.emplace_back(board.idleCar);
    game.carAnims.emplace_back(board.driveOff);
    game.carSmokePSs.emplace_back(board.smoke);
}

}  // namespace

void Game_T10::BuildScene(engine::Scene&) {
    GameObject* root = ToneSceneKit::BeginRaceTrack();
    Transform* canvas = root->transform();

    auto* game = root->AddComponent<Game_T10>();
    game->colors = {engine::Color{0.93f, 0.36f, 0.18f, 1}, kInk, engine::Color{0.85f, 0.1f, 0.1f, 1}};
    game->glowColors = {engine::Color{1, 0.85f, 0.2f, 0.8f}, engine::Color{1, 0.25f, 0.25f, 0.8f}};
    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kToneCards; ++card) AddBoard(*game, card, canvas);

    // The centre card is a set of its own, so its index never mixes with the four tone cards.
    MiniGameScene::PrepareCards(game->centerCard);
    ToneSceneKit::AddFadingCard(game->centerCard, "Card_Center", canvas, {0, 330}, kInk);

    game->refuelSign = ToneSceneKit::AddRefuelSign(canvas);

    // Covers the full 1920 by 1080 canvas and so hides the track. The fireworks and the flag are
    // its children and appear with it.
    engine::Image* finish = UiBuild::Panel("Image_Finish", canvas, {1920, 1080}, {}, kNight);
    finish->raycastTarget = false;
    UiBuild::Picture("Image_Fireworks_L", finish->transform(), {360, 360}, {-500, 250}, "fireworks")->raycastTarget =
        false;
    UiBuild::Picture("Image_Fireworks_R", finish->transform(), {300, 300}, {520, 300}, "fireworks")->raycastTarget =
        false;
    UiBuild::Picture("Image_Flag", finish->transform(), {220, 220}, {-760, -150}, "finish")->raycastTarget = false;
    finish->gameObject()->SetActive(false);
    game->finishBG = finish->gameObject();
    // The finale car moves; its body rumbles inside it.
    GameObject* finaleCar = UiBuild::Node("FinaleCar", canvas, {340, 250}, {1150, -250});
    engine::Image* finaleBody = UiBuild::Picture("Image", finaleCar->transform(), {340, 250}, {}, "racecar");
    finaleBody->raycastTarget = false;
    ToneSceneKit::Looping(finaleBody->gameObject(), "car_rumble");
    finaleCar->SetActive(false);
    // The car hangs on the canvas beside the sky, not inside it, so each has to be switched on by
    // itself.
    game->carObj = finaleCar;
    // Both ends lie out of sight. The car is 340 wide, so at 1150 its left edge is at 980, past
    // the canvas edge at 960, and -1150 mirrors this. The drive is 2300 units to the left. The
    // first place repeats the car's own starting point, so change the two together.
    game->carPositions = {UiBuild::Node("Pos_Start", canvas, {1, 1}, {1150, -250})->transform(),
                          UiBuild::Node("Pos_End", canvas, {1, 1}, {-1150, -250})->transform()};

    game->blackAnim = ToneSceneKit::AddBlackCover(canvas);
}
