/*
 * Assembles the shared pieces of the tone scenes from nodes, library clips and components, and
 * returns the pointers a scene builder has to wire up. AddRaceBoard joins the others:
 * AddFadingCard for its card, Looping for the rumbling body and AddSmoke for the exhaust. Pieces
 * that appear later, such as the smoke, the glow, the drive-off car and the cover, are left
 * inactive for the game to show. Sibling order decides what covers what, so the order of the calls
 * matters.
 */
#include "app/game/minigames/tone/ToneSceneKit.h"

#include <string>

#include "app/game/flow/WordCards.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace ToneSceneKit {

engine::Image* AddFadingCard(WordCards& cards, const std::string& name, engine::Transform* parent,
                             engine::Vector2 at, engine::Color tint) {
    // AddCard returns the button on the card's holder. The holder is read from it first, because
    // the button is destroyed right after and must not be used again.
    engine::Button* own = MiniGameScene::AddCard(cards, name, parent, at, tint);
    engine::GameObject* holder = own->gameObject();
    engine::GameObject::DestroyImmediate(own);
    // AddCard must have given the holder an Animation, as the lookup is not checked. The fade runs
    // on the holder and the success and fail clips on the frame, so they use separate components.
    AppClips::AddTo(holder->GetComponent<engine::Animation>(), {"answer_fadeout"});
    // The frame AddCard has just appended; another card added in between would make this the wrong
    // one.
    engine::Image* frame = cards.answerImages.back().Get();
    AppClips::Attach(frame->gameObject(), {"answer_success", "answer_fail"});
    return frame;
}

// Sets no wrap mode, so whether the motion repeats is up to the clip itself.
engine::Animation* Looping(engine::GameObject* object, const char* clip) {
    auto* animation = AppClips::Attach(object, {});
    animation->clip = AppClips::Get(clip);
    animation->playAutomatically = true;
    return animation;
}

engine::ParticleSystem* AddSmoke(engine::Transform* car, engine::Vector2 at) {
    engine::GameObject* smokeObject = UiBuild::Node("Smoke", car, {40, 40}, at);
    auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>();
    // Showing the object does not start the smoke: a game has to activate it and then call Play,
    // as Game_T13 does in its sheep run.
    smoke->playOnAwake = false;
    smoke->loop = true;
    // No burst and 30 particles a second make a steady stream, which goes on until Stop because
    // the system loops.
    smoke->burstCount = 0;
    smoke->emissionRate = 30;
    smoke->startSpeed = 160;
    smoke->startSize = 60;
    smoke->spreadAngle = 40;
    smoke->startColor = {0.85f, 0.85f, 0.85f, 0.9f};
    smoke->endColor = {0.6f, 0.6f, 0.6f, 0};
    smokeObject->SetActive(false);
    return smoke;
}

namespace {

constexpr engine::Color kSky{0.70f, 0.86f, 0.97f, 1};
constexpr engine::Color kTrack{0.42f, 0.44f, 0.48f, 1};
constexpr engine::Color kLine{0.95f, 0.95f, 0.95f, 1};
constexpr engine::Vector2 kBoardSize{320, 760};
constexpr engine::Vector2 kCardAt{0, 150};
constexpr engine::Vector2 kCarAt{0, -280};
// A card with a halo around it that fades out over its outer band.
constexpr engine::Vector2 kGlowSize{MiniGameScene::kCardSize.x + 140, MiniGameScene::kCardSize.y + 140};

}  // namespace

engine::GameObject* BeginRaceTrack() {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    // The track covers y = -450 to -150, so cars at -280 stand on it. The line shares its middle
    // and is added afterwards to lie on top.
    UiBuild::Panel("Image_Track", root->transform(), {1920, 300}, {0, -300}, kTrack)->raycastTarget = false;
    UiBuild::Panel("Image_Line", root->transform(), {1920, 10}, {0, -300}, kLine)->raycastTarget = false;
    return root;
}

engine::GameObject* AddRefuelSign(engine::Transform* canvas, engine::Vector2 size) {
    engine::Image* sign = UiBuild::Picture("Image_Refuel", canvas, size, {}, "fuel");
    sign->raycastTarget = false;
    sign->gameObject()->SetActive(false);
    return sign->gameObject();
}

RaceBoard AddRaceBoard(WordCards& cards, int card, engine::Transform* canvas, engine::Color tint,
                       engine::Vector2 carSize) {
    RaceBoard made{};
    made.board = UiBuild::Node("Board_" + std::to_string(card), canvas, kBoardSize, {kBoardX[card], 0});
    AppClips::Attach(made.board, {"answer_flashing", "answer_fadeout"});
    made.board->AddComponent<engine::CanvasGroup>();

    made.frame = AddFadingCard(cards, "Card", made.board->transform(), kCardAt, tint);
    // The glow lies behind the card inside its fading group, so that it fades with the card.
    engine::Image* glow =
        UiBuild::Picture("Image_Glow", made.frame->transform()->parent(), kGlowSize, {}, PlaceholderCast::kGlow);
    // The glow is created after the frame and would be drawn over it; as first sibling it is drawn
    // before it.
    glow->transform()->SetAsFirstSibling();
    glow->raycastTarget = false;
    made.glow = AppClips::Attach(glow->gameObject(), {});
    glow->gameObject()->SetActive(false);
    auto* button = made.board->AddComponent<engine::Button>();
    button->targetGraphic = made.frame;

    made.carPanel = UiBuild::Node("Panel_Car", made.board->transform(), carSize, kCarAt);
    // The standing car and the drive-off car share place and size, so a game swaps one for the
    // other. This one starts shown.
    engine::Image* idle = UiBuild::Picture("Image_Car", made.carPanel->transform(), carSize, {}, "racecar");
    idle->raycastTarget = false;
    made.idleCar = idle->gameObject();

    engine::GameObject* car = UiBuild::Node("Car", made.carPanel->transform(), carSize, {});
    made.driveOff = AppClips::Attach(car, {});
    made.driveOff->clip = AppClips::Get("car_drive_off");
    // The body is a child of the driving object, so the rumble and the drive move different
    // transforms and do not overwrite each other.
    engine::Image* body = UiBuild::Picture("Image", car->transform(), carSize, {}, "racecar");
    body->raycastTarget = false;
    Looping(body->gameObject(), "car_rumble");
    car->SetActive(false);

    // For the default car of 230 by 170 this is (115, -39.95): level with the right edge and below
    // the middle.
    made.smoke = AddSmoke(made.carPanel->transform(), {carSize.x / 2, -carSize.y * 0.235f});
    return made;
}

engine::Animation* AddBlackCover(engine::Transform* canvas) {
    // Opaque and as large as the screen, it hides only what was added to the canvas before it, so
    // builders should add it last.
    engine::Image* black = UiBuild::Panel("Image_Black", canvas, {1920, 1080}, {}, {0, 0, 0, 1});
    auto* animation = AppClips::Attach(black->gameObject(), {"car_black_1", "car_black_2"});
    black->gameObject()->SetActive(false);
    return animation;
}

}  // namespace ToneSceneKit
