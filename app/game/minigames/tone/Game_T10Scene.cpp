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

constexpr engine::Color kSky{0.70f, 0.86f, 0.97f, 1};
constexpr engine::Color kTrack{0.42f, 0.44f, 0.48f, 1};
constexpr engine::Color kLine{0.95f, 0.95f, 0.95f, 1};
constexpr engine::Color kInk{0.16f, 0.16f, 0.22f, 1};
constexpr engine::Color kNight{0.10f, 0.10f, 0.28f, 1};
constexpr Vector2 kBoardSize{320, 760};
constexpr Vector2 kCardAt{0, 150};
constexpr Vector2 kCarAt{0, -280};
constexpr Vector2 kCarSize{230, 170};

void AddBoard(Game_T10& game, int card, Transform* canvas) {
    GameObject* board = UiBuild::Node("Board_" + std::to_string(card), canvas, kBoardSize, {ToneSceneKit::kBoardX[card], 0});
    AppClips::Attach(board, {"answer_flashing", "answer_fadeout"});
    board->AddComponent<engine::CanvasGroup>();

    engine::Image* glow = UiBuild::Panel("Image_Glow", board->transform(), {300, 500}, kCardAt, {1, 1, 1, 1});
    glow->raycastTarget = false;
    game.answerBoardGlowAnims.emplace_back(AppClips::Attach(glow->gameObject(), {}));
    glow->gameObject()->SetActive(false);

    engine::Image* frame = ToneSceneKit::AddFadingCard(game.cards, "Card", board->transform(), kCardAt, kInk);
    auto* button = board->AddComponent<engine::Button>();
    button->targetGraphic = frame;

    GameObject* panel = UiBuild::Node("Panel_Car", board->transform(), kCarSize, kCarAt);
    game.carPanelObjs.emplace_back(panel);
    engine::Image* idle = UiBuild::Picture("Image_Car", panel->transform(), kCarSize, {}, "racecar");
    idle->raycastTarget = false;
    game.carIdleImages.emplace_back(idle->gameObject());

    GameObject* car = UiBuild::Node("Car", panel->transform(), kCarSize, {});
    // The drive-off is the car's default clip.
    auto* driveOff = AppClips::Attach(car, {});
    driveOff->clip = AppClips::Get("car_drive_off");
    engine::Image* body = UiBuild::Picture("Image", car->transform(), kCarSize, {}, "racecar");
    body->raycastTarget = false;
    ToneSceneKit::Looping(body->gameObject(), "car_rumble");
    game.carAnims.emplace_back(driveOff);
    car->SetActive(false);

    game.carSmokePSs.emplace_back(ToneSceneKit::AddSmoke(panel->transform(), {kCarSize.x / 2, -40}));
}

}  // namespace

void Game_T10::BuildScene(engine::Scene&) {
    GameObject* root = MiniGameScene::Begin(kSky);
    Transform* canvas = root->transform();
    UiBuild::Panel("Image_Track", canvas, {1920, 300}, {0, -300}, kTrack)->raycastTarget = false;
    UiBuild::Panel("Image_Line", canvas, {1920, 10}, {0, -300}, kLine)->raycastTarget = false;

    auto* game = root->AddComponent<Game_T10>();
    game->colors = {engine::Color{0.93f, 0.36f, 0.18f, 1}, kInk, engine::Color{0.85f, 0.1f, 0.1f, 1}};
    game->glowColors = {engine::Color{1, 0.85f, 0.2f, 0.8f}, engine::Color{1, 0.25f, 0.25f, 0.8f}};
    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kToneCards; ++card) AddBoard(*game, card, canvas);

    MiniGameScene::PrepareCards(game->centerCard);
    ToneSceneKit::AddFadingCard(game->centerCard, "Card_Center", canvas, {0, 330}, kInk);

    engine::Image* sign = UiBuild::Picture("Image_Refuel", canvas, {150, 150}, {}, "fuel");
    sign->raycastTarget = false;
    sign->gameObject()->SetActive(false);
    game->refuelSign = sign->gameObject();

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
    game->carObj = finaleCar;
    game->carPositions = {UiBuild::Node("Pos_Start", canvas, {1, 1}, {1150, -250})->transform(),
                          UiBuild::Node("Pos_End", canvas, {1, 1}, {-1150, -250})->transform()};

    game->blackAnim = ToneSceneKit::AddBlackCover(canvas);
}
