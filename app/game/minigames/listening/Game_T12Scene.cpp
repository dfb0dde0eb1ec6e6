#include <string>

#include "app/components/Tween.h"
#include "app/game/minigames/listening/Game_T12.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// T12's street: three houses side by side over the pavement, each with a
// door that swings open about its left hinge, and a card hanging on each
// door. The squirrel stops right of the last house, on the pavement; the
// girl who takes the food stands in the opened doorway under the card.

namespace {

using MiniGameScene::Prop;

constexpr engine::Color kSky{0.78f, 0.9f, 0.99f, 1};
constexpr engine::Color kRoad{0.5f, 0.52f, 0.56f, 1};
constexpr engine::Color kPavement{0.8f, 0.78f, 0.72f, 1};
constexpr engine::Color kWalls[] = {{0.99f, 0.9f, 0.72f, 1}, {0.98f, 0.8f, 0.82f, 1}, {0.8f, 0.92f, 0.78f, 1}};
constexpr engine::Color kDoor{0.55f, 0.34f, 0.18f, 1};
constexpr engine::Color kKnob{0.95f, 0.78f, 0.3f, 1};
constexpr engine::Color kDoorway{0.2f, 0.14f, 0.1f, 1};
constexpr engine::Color kWindow{0.62f, 0.84f, 0.97f, 1};
constexpr engine::Color kFinaleSky{1.0f, 0.86f, 0.7f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};

// The houses' centres (their walls'), and the door in each wall.
constexpr float kHouseX[] = {-640, -60, 520};
constexpr float kHouseY = -50;
constexpr engine::Vector2 kWall{500, 460};
constexpr engine::Vector2 kDoorSize{260, 380};
constexpr float kDoorY = -40;
// The cards hang on the upper part of the doors, smaller than full size.
constexpr float kCardAboveDoor = 50;
constexpr float kCardScale = 0.72f;
// The squirrel's place (at the doors' height, right of the last house), and
// its picture below and right of that point, on the pavement beside a doorway.
constexpr engine::Vector2 kSquirrelPlace{680, kHouseY + kDoorY};
constexpr engine::Vector2 kSquirrelPicture{170, -120};
constexpr engine::Vector2 kSquirrelPaw{90, -150};
// The girl stands in the doorway's lower part and takes the food at her side.
constexpr engine::Vector2 kGirlPicture{0, -110};
constexpr engine::Vector2 kGirlHands{75, -160};

engine::Image* Shape(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color) {
    engine::Image* image = UiBuild::Panel(name, parent, size, position, color);
    image->raycastTarget = false;
    return image;
}

// A house: its wall, roof and window, the dark doorway and the door over it.
engine::Animation* House(Game_T12& game, int k, engine::Transform* canvas) {
    engine::GameObject* house =
        UiBuild::Node("House_" + std::to_string(k), canvas, kWall, {kHouseX[k], kHouseY});
    engine::Transform* at = house->transform();
    Shape("Image_Wall", at, kWall, {}, kWalls[k]);
    UiBuild::Picture("Image_Roof", at, {kWall.x + 80, 220}, {0, kWall.y / 2 + 100}, PlaceholderCast::kRoof)
        ->raycastTarget = false;
    Shape("Image_Window", at, {110, 110}, {165, 110}, kWindow);
    Shape("Image_Doorway", at, kDoorSize, {0, kDoorY}, kDoorway);
    engine::Image* door = Shape("Image_Door", at, kDoorSize, {}, kDoor);
    door->transform()->pivot = {0, 0.5f};
    door->transform()->localPosition = {-kDoorSize.x / 2, kDoorY, 0};
    Shape("Image_Knob", door->transform(), {26, 26}, {kDoorSize.x - 36, -20}, kKnob);
    engine::Animation* swing = AppClips::Attach(door->gameObject(), {"t12_door_close"});
    swing->clip = AppClips::Get("t12_door_open");
    game.doorAnims[k] = swing;
    engine::Animation* appearance = AppClips::Attach(house, {});
    appearance->clip = AppClips::Get("pop");
    house->SetActive(false);
    return appearance;
}

// The closing scene: a warm sky with confetti and balloons, faded in as a whole.
engine::Animation* Finale(engine::Transform* canvas) {
    engine::GameObject* finale = UiBuild::Node("Finale", canvas, {1920, 1080});
    finale->AddComponent<engine::CanvasGroup>();
    Shape("Image_Sky", finale->transform(), {1920, 1080}, {}, kFinaleSky);
    const engine::Vector2 places[] = {{-700, 300}, {-350, 380}, {350, 380}, {700, 300}};
    for (size_t i = 0; i < std::size(places); ++i)
        UiBuild::Picture("Image_Party_" + std::to_string(i), finale->transform(), {200, 200}, places[i],
                         i % 2 ? "balloon" : "party")
            ->raycastTarget = false;
    engine::Animation* fade = AppClips::Attach(finale, {});
    fade->clip = AppClips::Get("t12_bg_end");
    finale->SetActive(false);
    return fade;
}

}  // namespace

void Game_T12::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    Shape("Image_Road", canvas, {1920, 210}, {0, -435}, kRoad);
    Shape("Image_Pavement", canvas, {1920, 50}, {0, -305}, kPavement);

    auto* game = root->AddComponent<Game_T12>();
    for (int k = 0; k < kDoors; ++k) game->houseAnims[k] = House(*game, k, canvas);

    // The girl at the door stands behind the cards, so a card stays readable above her.
    engine::GameObject* girl = UiBuild::Node("Girl", canvas, {200, 200});
    UiBuild::Picture("Image_Girl", girl->transform(), {160, 160}, kGirlPicture, "girl")->raycastTarget = false;
    engine::GameObject* hands = UiBuild::Node("Food_End", girl->transform(), {10, 10}, kGirlHands);
    engine::Animation* girlAppearance = AppClips::Attach(girl, {});
    girlAppearance->clip = AppClips::Get("pop");
    girlAppearance->playAutomatically = true;
    girl->SetActive(false);
    game->squirrelGirlAnims[0] = girlAppearance;

    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1920, 1080});
    panel->AddComponent<engine::CanvasGroup>();
    auto* appearance = AppClips::Attach(panel, {});
    appearance->clip = AppClips::Get("panel_show");
    appearance->playAutomatically = true;
    game->answerMainPanel = panel;
    MiniGameScene::PrepareCards(game->cards);
    for (int k = 0; k < kDoors; ++k) {
        engine::Button* card = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(k), panel->transform(),
                                                      {kHouseX[k], kHouseY + kDoorY + kCardAboveDoor}, kSymbolInk);
        card->transform()->localScale = {kCardScale, kCardScale, 1};
        game->answerFailAnims[k] = Prop("Image_Fail_" + std::to_string(k), canvas, {120, 120},
                                        {kHouseX[k] + kDoorSize.x / 2 + 20, kHouseY + kDoorY + 160}, "wrong", "pop",
                                        false);
    }

    engine::GameObject* squirrel = UiBuild::Node("Squirrel", canvas, {200, 200}, kSquirrelPlace);
    game->squirrelObj = squirrel;
    engine::Image* squirrelPicture =
        UiBuild::Picture("Image_Squirrel", squirrel->transform(), {200, 200}, kSquirrelPicture, "squirrel");
    squirrelPicture->raycastTarget = false;
    engine::Animation* walk = AppClips::Attach(squirrelPicture->gameObject(), {"t12_give"});
    walk->clip = AppClips::Get("t12_walk");
    game->squirrelAnim = walk;
    game->foodObjs[0] = UiBuild::Node("Food_Start", squirrel->transform(), {10, 10}, kSquirrelPaw);
    game->foodObjs[1] = hands;
    squirrel->SetActive(false);

    engine::Image* food = UiBuild::Picture("Image_Food", canvas, {90, 90}, {}, "acorn");
    food->raycastTarget = false;
    game->foodTween = food->gameObject()->AddComponent<Tween>();
    food->gameObject()->SetActive(false);

    // The opening's ride crosses the road; its clip moves it about the ride's place.
    engine::GameObject* road = UiBuild::Node("Ride", canvas, {300, 300}, {0, -380});
    engine::GameObject* ride = UiBuild::Node("Image_Ride", road->transform(), {300, 300});
    UiBuild::Picture("Image_Scooter", ride->transform(), {240, 240}, {}, "scooter")->raycastTarget = false;
    UiBuild::Picture("Image_Rider", ride->transform(), {150, 150}, {40, 85}, "squirrel")->raycastTarget = false;
    engine::Animation* rideClip = AppClips::Attach(ride, {});
    rideClip->clip = AppClips::Get("t12_ride");
    ride->SetActive(false);
    game->squirrelRideAnim = rideClip;
    game->bgAnims[0] = Prop("Image_Dust", canvas, {800, 800}, {0, -120}, "smoke", "t12_dust", false);

    game->bgAnims[1] = Finale(canvas);
    engine::GameObject* stand = UiBuild::Node("Girl_Finale", canvas, {380, 380}, {0, -180});
    game->squirrelGirlAnims[1] =
        Prop("Image_Girl", stand->transform(), {380, 380}, {}, "girl", "t12_girl_jump", false);
}
