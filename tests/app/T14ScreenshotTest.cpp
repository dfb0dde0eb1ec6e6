// T14 as a child sees it at the reference size: the five cards, the camel at
// the right with its boxes, the word mat, the burst of a wrong tap and the
// caravan leaving. With ZG_SCREENSHOT_DIR set, each moment is also written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/minigames/multitarget/Game_T14.h"
#include "engine/core/Transform.h"
#include "tests/app/MultiTargetTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;

namespace {

constexpr const char* kEntry =
    R"({"code":"T14","unit":5,"level":3,"question":["米","布"],"other":["花","月","葉"],"size":2,"intro":"T14"})";

class T14ScreenshotTest : public MultiTargetRunTest<Game_T14> {
protected:
    T14ScreenshotTest() : MultiTargetRunTest(kEntry, "Canvas_Game/Panel_Answer/Card_") {}

    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("T14_" + moment + ".png"));
    }
    // Whether the object's centre lies inside the screen, `margin` pixels in.
    void ExpectOnScreen(const std::string& path, float margin) {
        auto point = h.ScreenPointOf(path);
        ASSERT_TRUE(point) << path;
        EXPECT_GT(point->x, margin) << path;
        EXPECT_LT(point->x, 1920 - margin) << path;
        EXPECT_GT(point->y, margin) << path;
        EXPECT_LT(point->y, 1080 - margin) << path;
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(T14ScreenshotTest, TheCardsTheCamelAndTheMatStandOnScreen) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && game()->camelAnim->isPlaying(); }, 30));
    h.Advance(1);
    Shoot("walk_in");
    WaitForQuestion(0);
    h.Advance(0.5);
    Shoot("question");
    for (int card = 0; card < 5; ++card) ExpectOnScreen(CardPath(card), 150);
    ExpectOnScreen("Canvas_Game/Camel", 180);

    TapCardOf(WrongCard());
    h.Advance(0.2);
    Shoot("wrong");
    ASSERT_TRUE(h.RunUntil(InputOn, 2));
    TapCardOf(game()->answerIndexList[0]);
    h.Advance(0.4);
    Shoot("found");
    ExpectOnScreen("Canvas_Game/Mat", 200);
    ExpectOnScreen("Canvas_Game/Camel/Panel", 100);

    while (!game()->answerIndexList.empty()) TapCardOf(game()->answerIndexList[0]);
    WaitForQuestion(1);
    AnswerAll(false);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T14::kCamelEndSound) > 0; }, 5));
    h.Advance(4);
    Shoot("caravan");
}

}  // namespace
