// T02 as a child sees it, drawn offscreen at the reference size: the cards
// above the scaffold, a wrong card in red, the squirrel climbing while the
// scaffold scrolls, two rows of cards, and the squirrel at the bonus. With
// ZG_SCREENSHOT_DIR set, each moment is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ScreenshotRunTest.h"
#include "tests/app/T02TestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

class T02ScreenshotTest : public T02RunTest {
protected:
    void Shoot(const std::string& moment) { ShootPicture(picture, "T02", moment); }
    engine::Vector2 PointOf(const std::string& path) { return PicturePointOf(h, path); }
    void ExpectCardsLegible(int count) {
        for (int card = 0; card < count; ++card) {
            const engine::Vector2 at = PointOf(CardPath(card));
            ExpectOnScreen(at, 120, "card " + std::to_string(card));
            // The card's paper beside its letter.
            EXPECT_GT(picture.At(static_cast<int>(at.x) - 50, static_cast<int>(at.y)).r, 220) << card;
        }
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(T02ScreenshotTest, ScaffoldCardsAndTheClimbAsSeen) {
    UseEntry(R"({"code":"T02","question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ","ㄉ"],"size":8,"intro":"T02"})");
    h.LoadScene(Define::SCENE_GAME);
    h.Advance(0.8);
    Shoot("intro");
    const engine::Vector2 foot = PointOf("Canvas_Game/Panel_Wood/Image_Squirrel");
    ExpectOnScreen(foot, 100, "squirrel");

    WaitForQuestion(0);
    h.Advance(0.5);  // the panel's appearance is over
    Shoot("question");
    ExpectCardsLegible(2);

    const int wrong = WrongCard();
    Tap(wrong);
    h.Advance(0.2);
    Shoot("wrong");
    ASSERT_TRUE(h.RunUntil(InputOn, 2));
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return game()->squirrelClimbImage->gameObject()->activeSelf(); }, 2));
    h.Advance(0.2);
    Shoot("climb");

    // Right answers until five cards stand in two rows.
    for (int q = 1; q < game()->questionTotal; ++q) {
        WaitForQuestion(q);
        if (game()->optionList.size() == 5) break;
        Tap(game()->answerIndex);
    }
    ASSERT_EQ(game()->optionList.size(), 5u);
    h.Advance(0.5);
    Shoot("two_rows");
    ExpectCardsLegible(5);
    EXPECT_GT(PointOf(CardPath(3)).y, PointOf(CardPath(0)).y + 200);

    while (game()->currentQuestionIndex < game()->questionTotal) {
        WaitForQuestion(game()->currentQuestionIndex);
        Tap(game()->answerIndex);
        ASSERT_TRUE(h.RunUntil([] { return !InputOn(); }, 1));
        ASSERT_TRUE(h.RunUntil(InputOn, 5));
    }
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T02::kBonusSound) == 1; }, 10));
    Shoot("bonus");
    // The squirrel stands in the middle at the bonus, on screen.
    const engine::Vector2 end = PointOf("Canvas_Game/Panel_Wood/Image_Squirrel");
    ExpectOnScreen(end, 100, "squirrel at the end");
    EXPECT_NEAR(end.x, 960, 2);
}

}  // namespace
