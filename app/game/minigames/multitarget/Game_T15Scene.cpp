/*
 * Builds T15's night scene once and hands the game component what it later plays or switches.
 * Parts are created from back to front, since a later child is drawn over an earlier one: sky,
 * hill, stars, moon, raccoon, cards, effects and ending. Things that belong to one moment, such as
 * the raccoon and the ending, start inactive.
 */
#include "app/game/minigames/multitarget/Game_T15.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T15's night: a dark sky over a hill, the moon rising at the opening, the
// raccoon at the lower left and a row of five bubble cards above it; the
// stars twinkle and an apple tree grows at the finale.

namespace {

using MiniGameScene::Prop;

constexpr engine::Color kNight{0.09f, 0.12f, 0.3f, 1};
constexpr engine::Color kHill{0.16f, 0.3f, 0.22f, 1};
constexpr engine::Color kSymbolInk{0.2f, 0.16f, 0.3f, 1};
// Must not exceed the size of answerRightAnims, a fixed array of five that the card loop fills by
// index.
constexpr int kCards = 5;
// Four gaps of 50 take 200 of the row's 1450 units, which leaves 250 for each of the five cards.
constexpr float kCardGap = 50;

}  // namespace

void Game_T15::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kNight);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Hill", canvas, {1920, 240}, {0, -420}, kHill)->raycastTarget = false;

    // The finale's twinkling stars stand from the start.
    engine::GameObject* stars = UiBuild::Node("Stars", canvas, {1920, 300}, {0, 380});
    const engine::Vector2 starPlaces[] = {{-800, 20}, {-450, -60}, {-100, 40}, {300, -40}, {700, 30}};
    // The loop takes its count from the array, so a new place is enough to add a star. Places are
    // relative to the Stars node at height 380: the second star stands at 380 - 60 = 320.
    for (size_t i = 0; i < std::size(starPlaces); ++i)
        UiBuild::Picture("Image_Star_" + std::to_string(i), stars->transform(), {70, 70}, starPlaces[i], "star")
            ->raycastTarget = false;
    engine::Animation* twinkle = AppClips::Attach(stars, {});
    twinkle->clip = AppClips::Get("flashing");

    auto* game = root->AddComponent<Game_T15>();
    game->bgAnim = twinkle;
    // The clips move the moon and the raccoon about their resting places, the origins of their stands.
    engine::GameObject* moonStand = UiBuild::Node("Moon", canvas, {260, 260}, {620, 250});
    game->moonAnim = Prop("Image_Moon", moonStand->transform(), {260, 260}, {}, "moon", "moon_rise", false);

    engine::GameObject* raccoonStand = UiBuild::Node("Raccoon", canvas, {320, 320}, {-740, -300});
    engine::GameObject* raccoon = UiBuild::Node("Body", raccoonStand->transform(), {320, 320}, {});
    engine::Image* face = UiBuild::Picture("Image_Raccoon", raccoon->transform(), {320, 320}, {}, "raccoon");
    face->raycastTarget = false;
    game->raccoonImage = face;
    // The order is the face index that ShowRaccoon takes, and the first entry is the same sprite
    // the image starts with.
    game->raccoonSprites = {engine::SpriteLibrary::Get("raccoon"), engine::SpriteLibrary::Get("grin"),
                            engine::SpriteLibrary::Get("dizzy")};
    game->raccoonAnim = AppClips::Attach(raccoon, {"t15_begin_raccoon", "t15_end_raccoon"});
    // Only the body is hidden, not its stand. The body also carries raccoonAnim, so it has to be
    // active before the run-in can be seen.
    raccoon->SetActive(false);

    engine::GameObject* panel =
        MiniGameScene::AnswerRow(canvas, {1450, MiniGameScene::kCardSize.y}, {170, 40}, kCardGap);
    game->answerMainPanel = panel;

    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kCards; ++card) {
        engine::Button* button = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card),
                                                        panel->transform(), {}, kSymbolInk);
        AppClips::AddTo(button->gameObject()->GetComponent<engine::Animation>(), {"answer_fadeout"});
        // Each glow is a child of its card, so it follows the card, and it sits at the card's own
        // index.
        game->answerRightAnims[card] =
            Prop("Image_Glow", button->transform(), {120, 120}, {70, 190}, "sparkle", "pop", true);
    }

    // One effect serves every card, so it hangs on the canvas and not on a card.
    game->answerWrongAnim = Prop("Image_Boom", canvas, {220, 220}, {}, "boom", "pop", true);
    // Tree and apple share one parent, so one clip and one switch act on both.
    engine::GameObject* ending = UiBuild::Node("End", canvas, {600, 600}, {560, -120});
    UiBuild::Picture("Image_Tree", ending->transform(), {520, 520}, {}, "tree")->raycastTarget = false;
    UiBuild::Picture("Image_Apple", ending->transform(), {160, 160}, {60, 40}, "apple")->raycastTarget = false;
    engine::Animation* endClip = AppClips::Attach(ending, {});
    endClip->clip = AppClips::Get("tree_grow");
    ending->SetActive(false);
    game->endAnim = endClip;
}
