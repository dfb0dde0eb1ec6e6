#include <string>

#include "app/game/minigames/multitarget/Game_T08.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T08's meadow: six holes in two rows of three, a gopher ready in each with
// its knocked-out twin beside it, the cards the gophers hold above the holes
// (the answer panel, drawn over the field), and the hammer over everything.

namespace {

constexpr engine::Color kSky{0.8f, 0.92f, 0.99f, 1};
constexpr engine::Color kField{0.6f, 0.8f, 0.42f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr float kHoleX[] = {-560, -60, 440};
constexpr float kRowY[] = {110, -350};
// The cards are held small, at the gophers' paws.
constexpr float kCardScale = 0.8f;
constexpr float kCardAbove = 200;

engine::Vector2 HolePlace(int k) { return {kHoleX[k % 3], kRowY[k / 3]}; }

// A gopher picture about its resting place, the origin of its stand, hidden until a question shows it.
engine::Animation* GopherPicture(const std::string& name, engine::Transform* hole, const std::string& sprite,
                                 std::initializer_list<const char*> clips, const char* defaultClip) {
    engine::GameObject* stand = UiBuild::Node(name, hole, {230, 230}, {0, -40});
    return MiniGameScene::Prop("Image", stand->transform(), {230, 230}, {}, sprite, defaultClip, false, clips);
}

}  // namespace

void Game_T08::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Field", canvas, {1920, 820}, {0, -130}, kField)->raycastTarget = false;
    auto* game = root->AddComponent<Game_T08>();

    engine::GameObject* field = UiBuild::Node("Field", canvas, {1920, 1080}, {});
    for (int k = 0; k < kGophers; ++k) {
        engine::GameObject* hole = UiBuild::Node("Hole_" + std::to_string(k), field->transform(), {400, 400},
                                                 HolePlace(k));
        UiBuild::Picture("Image_Hole", hole->transform(), {300, 90}, {0, -140}, PlaceholderCast::kGopherHole)
            ->raycastTarget = false;
        game->gopherAnims[k] =
            GopherPicture("Gopher", hole->transform(), "gopher", {"gopher_up", "gopher_down"}, "gopher_up");
        game->gopherFailAnims[k] =
            GopherPicture("Gopher_Fail", hole->transform(), "dizzy", {"gopher_fail_fadeout"}, "gopher_fail_fadeout");
    }
    game->gopherAnimClips = {AppClips::Get("gopher_jump")};

    engine::GameObject* panel = MiniGameScene::AnswerPanel(canvas, {1920, 1080}, {});
    game->answerMainPanel = panel;
    MiniGameScene::PrepareCards(game->cards);
    for (int k = 0; k < kGophers; ++k) {
        const engine::Vector2 hole = HolePlace(k);
        engine::Button* card = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(k), panel->transform(),
                                                      {hole.x, hole.y + kCardAbove}, kSymbolInk);
        card->transform()->localScale = {kCardScale, kCardScale, 1};
    }

    engine::GameObject* hammerHolder = UiBuild::Node("Hammer", canvas, {260, 260}, {});
    engine::Image* hammer = UiBuild::Picture("Image_Hammer", hammerHolder->transform(), {220, 220}, {90, 90}, "hammer");
    hammer->raycastTarget = false;
    engine::Animation* swing = AppClips::Attach(hammer->gameObject(), {});
    swing->clip = AppClips::Get("hammer_hit");
    swing->playAutomatically = false;
    hammerHolder->SetActive(false);
    game->hammerAnim = swing;
}
