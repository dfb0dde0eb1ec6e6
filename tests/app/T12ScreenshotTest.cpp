// T12 as a child sees it at the reference size: three houses, a card on each
// door, the squirrel on the pavement; an opened door shows the girl in the
// doorway. With ZG_SCREENSHOT_DIR set, each moment is also written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/components/Tween.h"
#include "app/game/minigames/listening/Game_T12.h"
#include "engine/core/Transform.h"
#include "tests/app/ScreenshotRunTest.h"

using namespace apptest;
using engine::sdltest::Rgb;

namespace {

using T12ScreenshotTest = ScreenshotRunTest<Game_T12>;

std::string CardPath(int card) { return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card); }

TEST_F(T12ScreenshotTest, TheCardsHangOnTheDoorsAndAnOpenedDoorShowsTheGirl) {
    UseEntry(R"({"code":"T12","question":["ㄅ","ㄆ","ㄇ"],"size":1,"intro":"T12"})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && game()->squirrelObj->activeSelf(); }, 30));
    h.Advance(0.5);
    Shoot("walk_in");
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty(); }, 3));
    h.Advance(0.5);  // the panel's appearance is over
    Shoot("question");
    for (int card = 0; card < Game_T12::kDoors; ++card) {
        auto point = h.ScreenPointOf(CardPath(card));
        ASSERT_TRUE(point) << card;
        EXPECT_GT(point->x, 150) << card;
        EXPECT_LT(point->x, 1770) << card;
        EXPECT_GT(point->y, 250) << card;
        EXPECT_LT(point->y, 800) << card;
        // The card's paper beside its letter, on the brown door.
        EXPECT_GT(At({point->x - 55, point->y}).r, 220) << card;
        EXPECT_LT(At({point->x - 110, point->y - 150}).b, 80) << card;
    }

    const int wrong = (game()->answerIndex + 1) % 3;
    EXPECT_TRUE(h.Tap(CardPath(wrong)));
    h.Advance(0.35);
    Shoot("wrong");
    const int door = game()->answerIndex;
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    h.Advance(0.6);
    EXPECT_TRUE(h.Tap(CardPath(door)));
    ASSERT_TRUE(h.RunUntil([] { return game()->foodTween->gameObject()->activeSelf(); }, 3));
    h.Advance(0.9);
    Shoot("hand_over");
    // The girl stands in the doorway, below the card.
    auto girl = h.ScreenPointOf("Canvas_Game/Girl/Image_Girl");
    ASSERT_TRUE(girl);
    const Rgb inDoorway = At(*girl);
    EXPECT_FALSE(inDoorway.r < 60 && inDoorway.g < 50) << "the doorway's dark shows where the girl should be";

    ASSERT_TRUE(h.RunUntil([] { return game()->squirrelGirlAnims[1]->gameObject()->activeSelf(); }, 8));
    h.Advance(0.3);
    Shoot("finale");
    const Rgb sky = At({300, 150});
    EXPECT_GT(sky.r, 230);
    EXPECT_LT(sky.b, 200);
}

}  // namespace
