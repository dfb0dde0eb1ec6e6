#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/minigames/dragdrop/Game_W02.h"
#include "app/game/minigames/dragdrop/WordFormingScene.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// W02's station: the train on its rails, a locomotive in front (on the left,
// where it leaves), three cars with a drop box each and the extra car at the
// back; below the cars the five card places, which ride with the train; the
// station master's waving hand on the platform.

namespace {

using engine::Vector2;

constexpr engine::Color kSky{0.82f, 0.92f, 0.98f, 1};
constexpr engine::Color kPlatform{0.78f, 0.72f, 0.62f, 1};
constexpr engine::Color kRail{0.42f, 0.35f, 0.3f, 1};
constexpr engine::Color kCar{0.86f, 0.33f, 0.28f, 1};
constexpr engine::Color kLastCar{0.3f, 0.52f, 0.8f, 1};
constexpr engine::Color kWheel{0.2f, 0.2f, 0.22f, 1};
// A placed card is clear, so its symbols stand on the box: the box's mid blue
// reads under both the near-black ink and the white of a solved word.
constexpr engine::Color kBox{0.24f, 0.47f, 0.78f, 1};
constexpr engine::Color kSymbolInk{0.12f, 0.09f, 0.07f, 1};
constexpr engine::Color kWrong{0.62f, 0.03f, 0.03f, 1};
constexpr Vector2 kSlot = WordFormingScene::kSlot;
constexpr Vector2 kTrainAt{0, 40};
constexpr float kCarY = 0;
constexpr Vector2 kCarBody{250, 110};
constexpr float kCarHeight = 370;
// The gap between coupled cars.
constexpr float kCoupling = 16;
constexpr float kCardY = -300;

engine::Animation* Setoff(engine::GameObject* object) {
    return AppClips::Attach(object, {"train_setoff"});
}

// A car body on two wheels, room for its box above.
engine::GameObject* Car(const std::string& name, engine::Transform* cars, engine::Color color) {
    engine::GameObject* car = UiBuild::Node(name, cars, {kCarBody.x, kCarHeight});
    engine::Image* body = UiBuild::Panel("Image_Car", car->transform(), kCarBody, {0, 0}, color);
    body->raycastTarget = false;
    for (float wheel : {-80.f, 80.f})
        UiBuild::Panel("Image_Wheel", car->transform(), {56, 56}, {wheel, -kCarBody.y / 2}, kWheel)->raycastTarget =
            false;
    return car;
}

}  // namespace

void Game_W02::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Platform", canvas, {1920, 380}, {0, -350}, kPlatform)->raycastTarget = false;
    UiBuild::Panel("Image_Rail", canvas, {1920, 14}, {0, kTrainAt.y - kCarBody.y / 2 - 28}, kRail)->raycastTarget =
        false;

    auto* game = root->AddComponent<Game_W02>();
    game->colors = {engine::Color{1, 1, 1, 1}, kSymbolInk, kWrong};

    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1920, 1080}, {0, 0});
    game->answerMainPanel = panel;
    engine::GameObject* train = UiBuild::Node("Train", panel->transform(), {1500, 900}, kTrainAt);
    auto* front = train->AddComponent<engine::Canvas>();
    front->overrideSorting = true;
    front->sortingOrder = 7;
    game->frontCanvas = front;
    game->trainPanel = train;

    // The locomotive in front, then the cars; a hidden car leaves no gap.
    engine::GameObject* cars =
        MiniGameScene::Row("Cars", train->transform(), {1500, kCarHeight}, {0, kCarY}, kCoupling);
    // The jolt scales the locomotive's node; the picture inside faces the way the train leaves.
    engine::GameObject* locomotive = UiBuild::Node("Locomotive", cars->transform(), {300, kCarHeight});
    UiBuild::Picture("Image_Locomotive", locomotive->transform(), {300, 300}, {0, 60}, "train")->raycastTarget = false;
    game->trainSetoffAnims.emplace_back(Setoff(locomotive));

    for (int car = 0; car < kCars; ++car) {
        const bool last = car == kCars - 1;
        engine::GameObject* body = Car("Car_" + std::to_string(car), cars->transform(), last ? kLastCar : kCar);
        game->trainSetoffAnims.emplace_back(Setoff(body));
        game->carPanels[car] = body;
        if (last) {
            UiBuild::Picture("Image_Flag", body->transform(), {120, 120}, {0, 110}, "flag")->raycastTarget = false;
        } else {
            engine::Image* image = WordFormingScene::AddBox(*game, body->transform(), car,
                                                            {0, kCarBody.y / 2 + kSlot.y / 2}, kBox);
            AppClips::Attach(image->gameObject(), {"answer_success", "answer_fail"});
        }
        body->SetActive(false);
    }

    // The card places ride with the train, so the placed cards leave with it.
    WordFormingScene::AddCardRow(*game, train->transform(), {0, kCardY}, kSymbolInk);

    engine::Image* hand = UiBuild::Picture("Image_Hand", canvas, {160, 160}, {780, -420}, "hand");
    hand->raycastTarget = false;
    auto* wave = AppClips::Attach(hand->gameObject(), {"hand_wave"});
    wave->clip = AppClips::Get("hand_wave");
    game->trainHandAnim = wave;
}
