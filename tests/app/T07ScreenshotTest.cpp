// T07 as a child sees it at the reference size: the nine boards in the
// pitching frame, the ball flying at a board, the boards knocked down after
// a miss. With ZG_SCREENSHOT_DIR set, each moment is also written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/minigames/multitarget/Game_T07.h"
#include "tests/app/MultiTargetTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;

namespace {

constexpr const char* kEntry =
    R"({"code":"T07","unit":1,"level":7,"question":["字","次","四","早","草"],"size":2,"intro":"T07"})";

class T07ScreenshotTest : public MultiTargetRunTest<Game_T07> {
protected:
    T07ScreenshotTest() : MultiTargetRunTest(kEntry, "Canvas_Game/Panel_Answer/Card_") {
        targetGivesInputAtOnce = false;
    }

    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("T07_" + moment + ".png"));
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(T07ScreenshotTest, TheNineBoardsStandOnScreenAndTheBallFliesAtThem) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    h.Advance(0.5);
    Shoot("question");
    for (int board = 0; board < Game_T07::kBoards; ++board) {
        auto point = h.ScreenPointOf(CardPath(board));
        ASSERT_TRUE(point) << board;
        EXPECT_GT(point->x, 150) << board;
        EXPECT_LT(point->x, 1770) << board;
        EXPECT_GT(point->y, 150) << board;
        EXPECT_LT(point->y, 930) << board;
    }
    // Three rows of three.
    EXPECT_GT(h.ScreenPointOf(CardPath(0))->y, h.ScreenPointOf(CardPath(3))->y + 200);
    EXPECT_GT(h.ScreenPointOf(CardPath(2))->x, h.ScreenPointOf(CardPath(0))->x + 400);

    TapCardOf(game()->answerIndexList[0]);
    h.Advance(0.1);
    Shoot("throw");
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T07::kBallSound) > 0; }, 2));
    h.Advance(0.3);
    Shoot("hit");

    if (game()->answerIndexList.empty()) WaitForQuestion(1);
    ASSERT_TRUE(h.RunUntil(InputOn, 3));
    TapCardOf(WrongCard());
    h.Advance(0.2);
    Shoot("miss");
    ASSERT_TRUE(h.RunUntil(InputOn, 3));
    h.Advance(0.5);
    Shoot("cleanup");
}

}  // namespace
