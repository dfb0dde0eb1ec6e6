#include <string>

#include "app/game/minigames/multitarget/Game_T14.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

// T14's desert: a pale sky with the sun, the sand below; the row of five
// cards up in the sky, the red word mat on the sand at the left and the camel
// standing at the right, its boxes on its back. The caravan waits off screen
// to the right and walks off past the left edge at the end, as the sun sets.

namespace {

constexpr engine::Color kSky{0.78f, 0.9f, 0.98f, 1};
constexpr engine::Color kSand{0.93f, 0.8f, 0.52f, 1};
constexpr engine::Color kSymbolInk{0.16f, 0.2f, 0.36f, 1};
constexpr engine::Color kMatInk{1, 0.95f, 0.82f, 1};
constexpr int kCards = 5;
constexpr float kCardGap = 40;
constexpr engine::Vector2 kCamelSize{320, 320};
constexpr engine::Vector2 kBoxSize{84, 84};

// A picture that takes no taps.
engine::Image* Still(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, const std::string& sprite) {
    engine::Image* picture = UiBuild::Picture(name, parent, size, position, sprite);
    picture->raycastTarget = false;
    return picture;
}

// The camel: its body picture and, on its back, the holder of its boxes in a row
// (more rows above when the caravan's camel carries several questions' boxes).
engine::Animation* Camel(engine::Transform* parent, engine::Vector2 place) {
    engine::GameObject* camel = UiBuild::Node("Camel", parent, kCamelSize, place);
    Still(Game_T14::kBody, camel->transform(), kCamelSize, {}, "camel");
    engine::GameObject* boxes = UiBuild::Node(Game_T14::kPanel, camel->transform(), {3 * kBoxSize.x, 3 * kBoxSize.y},
                                              {10, 100 + 1.5f * kBoxSize.y});
    auto* stack = boxes->AddComponent<engine::GridLayoutGroup>();
    stack->cellSize = kBoxSize;
    stack->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    stack->constraintCount = 3;
    stack->childAlignment = engine::TextAnchor::LowerCenter;
    engine::Animation* walk = AppClips::AttachDefault(camel, "camel_walk", false);
    camel->SetActive(false);
    return walk;
}

}  // namespace

void Game_T14::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    auto* game = root->AddComponent<Game_T14>();

    // The sun sets behind the sand at the end.
    engine::GameObject* sunStand = UiBuild::Node("Sun", canvas, {220, 220}, {720, 360});
    engine::Image* sun = Still("Image_Sun", sunStand->transform(), {220, 220}, {}, "sun");
    game->endAnim = AppClips::AttachDefault(sun->gameObject(), "sunset", false);
    UiBuild::Panel("Image_Sand", canvas, {1920, 440}, {0, -320}, kSand)->raycastTarget = false;

    // The word mat: one card drawn on a red mat, hidden until a target is found.
    MiniGameScene::PrepareCards(game->mat, PlaceholderCast::kWordMat, PlaceholderCast::kWordMat);
    engine::Button* mat = MiniGameScene::AddCard(game->mat, "Mat", canvas, {-640, -290}, kMatInk);
    mat->interactable = false;
    mat->transform()->localScale = {0.8f, 0.8f, 1};
    mat->gameObject()->SetActive(true);
    engine::Image* matFrame = game->mat.Frame(0);
    matFrame->raycastTarget = false;
    matFrame->gameObject()->SetActive(false);
    AppClips::AttachDefault(matFrame->gameObject(), "pop", true);

    engine::GameObject* panel =
        MiniGameScene::AnswerRow(canvas, {1400, MiniGameScene::kCardSize.y}, {-150, 230}, kCardGap);
    game->answerMainPanel = panel;
    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kCards; ++card) {
        engine::Button* button = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card),
                                                        panel->transform(), {}, kSymbolInk);
        AppClips::AddTo(button->gameObject()->GetComponent<engine::Animation>(), {"answer_fadeout"});
    }

    // The boxes a found card loads: three shapes, kept hidden as templates.
    engine::GameObject* templates = UiBuild::Node("Boxes", canvas, kBoxSize, {});
    const char* shapes[] = {"box", "gift", "basket"};
    for (int i = 0; i < 3; ++i) {
        engine::Image* box = Still(std::string("Image_") + shapes[i], templates->transform(), kBoxSize, {}, shapes[i]);
        AppClips::AttachDefault(box->gameObject(), "pop", true);
        box->gameObject()->SetActive(false);
        game->boxObjs[i] = box->gameObject();
    }

    engine::Animation* camel = Camel(canvas, {480, -300});
    game->camelAnim = camel;
    game->camelBoxObj = camel->transform()->Find(kPanel)->gameObject();
    game->camelSprites = {engine::SpriteLibrary::Get("camel", kCamelSize),
                          engine::SpriteLibrary::Get("dromedary", kCamelSize)};
    game->endObj = UiBuild::Node("End", canvas, kCamelSize, {-1200, -300});

    engine::Image* boom = Still("Image_Boom", canvas, {220, 220}, {}, "boom");
    AppClips::AttachDefault(boom->gameObject(), "pop", true);
    boom->gameObject()->SetActive(false);
    game->boomParticle = boom->gameObject();
}
