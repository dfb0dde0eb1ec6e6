#include <string>

#include "app/game/minigames/listening/Game_T05.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// T05's space: a dark sky through which the planet field falls from the top
// edge (the field's origin is the screen's left edge), five card columns in
// the middle, each card standing on a planet of its own, and the plane at
// the bottom, from which the missile flies up.

namespace {

constexpr engine::Color kSpace{0.06f, 0.07f, 0.2f, 1};
constexpr engine::Color kSymbolInk{0.2f, 0.14f, 0.3f, 1};
constexpr engine::Color kSpark{1, 0.85f, 0.35f, 1};
// The cards' columns. A button is put at its frame's own local x, so each
// frame lies at half its column inside the button.
constexpr float kColumnX[] = {-720, -360, 0, 360, 720};
constexpr float kPanelY = 140;
// The card stands on its planet: the planet's top half lies behind the card's lower part.
constexpr float kPlanetBelow = 170;
constexpr float kPlanetSide = 300;
constexpr engine::Vector2 kPlaneAt{0, -460};
// The cards' planets and the field's planets, with the field's sizes (a sprite keeps the size it is first
// made at, so the cards' planets have names of their own).
constexpr const char* kCardPlanets[] = {"saturn", "world", "luna"};
constexpr const char* kFieldPlanets[] = {"planet", "earth", "fullmoon", "globe", "comet", "star"};
constexpr float kFieldSizes[] = {150, 110, 90, 130, 80, 60};

// The shot's explosion: a burst of sparks around a bang that pops up each time it is shown.
engine::GameObject* Boom(engine::Transform* canvas) {
    engine::GameObject* boom = MiniGameScene::Burst("Boom", canvas, kSpark, {1, 0.4f, 0.1f, 0});
    engine::Image* bang = UiBuild::Picture("Image_Boom", boom->transform(), {300, 300}, {}, "boom");
    bang->raycastTarget = false;
    AppClips::Attach(bang->gameObject(), {})->clip = AppClips::Get("pop");
    bang->gameObject()->GetComponent<engine::Animation>()->playAutomatically = true;
    return boom;
}

}  // namespace

void Game_T05::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSpace);
    engine::Transform* canvas = root->transform();
    auto* game = root->AddComponent<Game_T05>();

    engine::GameObject* field = UiBuild::Node("Planet_Plane", canvas, {10, 10}, {-960, 0});
    game->planetPlane = field;
    engine::Image* planet = UiBuild::Picture("Image_Planet", canvas, {120, 120}, {}, "planet");
    planet->raycastTarget = false;
    planet->gameObject()->SetActive(false);
    game->planetImage = planet->gameObject();
    for (size_t k = 0; k < game->planetSprites.size(); ++k)
        game->planetSprites[k] = engine::SpriteLibrary::Get(kFieldPlanets[k], {kFieldSizes[k], kFieldSizes[k]});
    for (size_t k = 0; k < game->answerPlanetSprites.size(); ++k)
        game->answerPlanetSprites[k] = engine::SpriteLibrary::Get(kCardPlanets[k], {kPlanetSide, kPlanetSide});

    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1920, 800}, {0, kPanelY});
    game->answerMainPanel = panel;
    MiniGameScene::PrepareCards(game->cards);
    for (int k = 0; k < kCards; ++k) {
        engine::Button* button =
            MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(k), panel->transform(), {}, kSymbolInk);
        AppClips::AddTo(button->GetComponent<engine::Animation>(), {"answer_fadeout"});
        engine::Image* frame = game->cards.Frame(k);
        frame->transform()->localPosition = {kColumnX[k] / 2, 0, 0};
        frame->gameObject()->AddComponent<engine::CanvasGroup>();
        AppClips::Attach(frame->gameObject(), {"answer_flashing", "answer_fail", "answer_fadeout"});
        engine::Image* world = UiBuild::Picture("Image_Planet", button->transform(), {kPlanetSide, kPlanetSide},
                                                {kColumnX[k] / 2, -kPlanetBelow}, kCardPlanets[0]);
        world->raycastTarget = false;
        world->transform()->SetAsFirstSibling();
        world->gameObject()->SetActive(false);
        game->answerPlanetImages[k] = world;
    }

    engine::Image* missile = UiBuild::Picture("Image_Missile", canvas, {90, 90}, kPlaneAt, "missile");
    missile->raycastTarget = false;
    // The rocket's picture points up and to the right; turned, it flies straight up.
    missile->transform()->localEulerAngles = {0, 0, 45};
    missile->gameObject()->SetActive(false);
    game->missilelImage = missile->gameObject();
    engine::Image* plane = UiBuild::Picture("Image_Airplane", canvas, {190, 190}, kPlaneAt, "airplane");
    plane->raycastTarget = false;
    plane->transform()->localEulerAngles = {0, 0, 45};
    game->airplanelImage = plane->gameObject();
    game->boomParticle = Boom(canvas);
}
