#include "app/game/minigames/listening/Game_T02.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T02's scaffold: a wooden scaffold rising from the grass into a sky of
// clouds, the squirrel at its foot, and the cards in one or two rows above.
// The scaffold panel's origin is the screen's bottom-left corner, so that
// floors are laid out across the screen's width from there; the two sky
// panels, each two screens tall, stand one above the other.

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr engine::Color kSky{0.74f, 0.88f, 0.98f, 1};
constexpr engine::Color kGrass{0.52f, 0.76f, 0.36f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr engine::Color kMainColor{0.6f, 0.38f, 0.18f, 1};
constexpr engine::Color kWrongInk{1, 0, 0, 1};
constexpr engine::Color kWood[] = {{0.62f, 0.42f, 0.22f, 1}, {0.52f, 0.33f, 0.17f, 1}};
constexpr Vector2 kScreen{1920, 1080};
constexpr float kGroundTop = 90;
constexpr Vector2 kPostSize{34, 360};
constexpr Vector2 kPlankSize{1320, 44};
constexpr Vector2 kSquirrelSize{170, 170};
constexpr float kCardGap = 40;
constexpr float kRowGap = 36;
// Two rows of tall cards fit between the host's bar and the squirrel at this scale.
constexpr float kCardScale = 0.6f;

engine::Image* Still(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

// A sky panel two screens tall with clouds and birds at their own heights, so the scroll shows.
GameObject* AddSky(const std::string& name, Transform* parent, float y, bool flip) {
    engine::Image* sky = Still(UiBuild::Panel(name, parent, {kScreen.x, 2 * kScreen.y}, {0, y}, kSky));
    const float side = flip ? -1.0f : 1.0f;
    const struct {
        const char* sprite;
        Vector2 at;
        float size;
    } things[] = {{"cloud", {-600, 800}, 260}, {"cloud", {520, 420}, 200}, {"bird", {-200, 120}, 110},
                  {"cloud", {-420, -260}, 220}, {"cloud", {650, -640}, 280}, {"bird", {260, -900}, 100}};
    for (const auto& thing : things)
        Still(UiBuild::Picture(std::string("Image_") + thing.sprite, sky->transform(), {thing.size, thing.size},
                               {thing.at.x * side, thing.at.y}, thing.sprite));
    return sky->gameObject();
}

GameObject* AddTemplate(const std::string& name, Transform* parent, Vector2 size, Vector2 pivot,
                        engine::Color color) {
    engine::Image* piece = Still(UiBuild::Panel(name, parent, size, {}, color));
    piece->transform()->pivot = pivot;
    piece->gameObject()->SetActive(false);
    return piece->gameObject();
}

}  // namespace

void Game_T02::BuildScene(engine::Scene&) {
    GameObject* root = MiniGameScene::Begin(kSky);
    Transform* canvas = root->transform();
    auto* game = root->AddComponent<Game_T02>();
    game->colors = {kMainColor, kSymbolInk, kWrongInk};
    game->bgPanels = {AddSky("Image_Sky_0", canvas, 0, false), AddSky("Image_Sky_1", canvas, 2 * kScreen.y, true)};

    // Posts hang from their plank: placed 90 below it, they reach down to the floor below.
    for (int r = 0; r < 2; ++r) {
        game->woodVerticalImages[r] =
            AddTemplate("Image_Wood_Vertical_" + std::to_string(r), canvas, kPostSize, {0.5f, 0.75f}, kWood[r]);
        game->woodHorizontalImages[r] =
            AddTemplate("Image_Wood_Plank_" + std::to_string(r), canvas, kPlankSize, {0.5f, 0.5f}, kWood[1 - r]);
    }

    GameObject* wood = UiBuild::Node("Panel_Wood", canvas, kScreen, {-kScreen.x / 2, -kScreen.y / 2});
    game->woodPanel = wood;
    Still(UiBuild::Panel(kGroundName, wood->transform(), {kScreen.x, kGroundTop}, {kScreen.x / 2, kGroundTop / 2},
                         kGrass));
    // The squirrel and the bonus stand on what is below them (their pivots at their feet).
    engine::Image* squirrel =
        Still(UiBuild::Picture("Image_Squirrel", wood->transform(), kSquirrelSize, {kScreen.x / 2, kGroundTop},
                               "squirrel"));
    squirrel->transform()->pivot = {0.5f, 0};
    game->squirrelImage = squirrel;
    // Climbing, it looks up the post.
    engine::Image* climbing = Still(UiBuild::Picture("Image_Climb", squirrel->transform(), kSquirrelSize,
                                                     {0, kSquirrelSize.y / 2}, "squirrel"));
    climbing->transform()->localEulerAngles = {0, 0, -70};
    climbing->gameObject()->SetActive(false);
    game->squirrelClimbImage = climbing;
    engine::Image* bonus = Still(UiBuild::Picture("Image_Bonus", wood->transform(), {130, 130}, {}, "acorn"));
    bonus->transform()->pivot = {0.5f, 0};
    bonus->gameObject()->SetActive(false);
    game->bonuslImage = bonus->gameObject();

    const MiniGameScene::TwoRows rows = MiniGameScene::TwoRowAnswerPanel(canvas, {0, 60}, kCardScale, kRowGap, kCardGap);
    game->answerMainPanel = rows.panel;
    game->answer2Panel = rows.second;

    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < 5; ++card) {
        engine::Button* holder = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card),
                                                        (card < 3 ? rows.first : rows.second)->transform(), {}, kSymbolInk);
        AppClips::AddTo(holder->gameObject()->GetComponent<engine::Animation>(), {"answer_fadeout"});
    }
}
