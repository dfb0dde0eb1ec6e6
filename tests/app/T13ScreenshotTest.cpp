// T13 as a child sees it at the reference size: the flock filling the
// meadow, four tone cards over their tractors, the sheep running along the
// tone's path in the middle, the finale. With ZG_SCREENSHOT_DIR set, each
// moment is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/minigames/tone/Game_T13.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "tests/app/ToneRunTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;

namespace {

class T13ScreenshotTest : public ToneRunTest<Game_T13> {
protected:
    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("T13_" + moment + ".png"));
    }
    void ExpectOnScreen(const std::string& path) {
        auto point = h.ScreenPointOf(path);
        ASSERT_TRUE(point) << path;
        EXPECT_GT(point->x, 80) << path;
        EXPECT_LT(point->x, 1840) << path;
        EXPECT_GT(point->y, 80) << path;
        EXPECT_LT(point->y, 1000) << path;
    }
    OffscreenPicture picture{1920, 1080};
};

TEST_F(T13ScreenshotTest, TheFlockTheCardsTheRunAlongThePathAndTheFinaleStayOnScreen) {
    UseEntry(R"({"code":"T13","question":["媽","麻","馬","罵"],"size":1,"intro":"T13"})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && game()->beginAnim->gameObject()->activeSelf(); }, 10));
    h.Advance(2.45);
    Shoot("opening");

    WaitForQuestion(0);
    Shoot("question");
    for (int card = 0; card < Game_T13::kToneCards; ++card) {
        ExpectOnScreen(CardPath(card));
        ExpectOnScreen(BoardPath(card) + "/Panel_Car/Image_Tractor");
    }

    const int target = game()->answerIndex;
    TapCardOf(target);
    ASSERT_TRUE(h.RunUntil([&] { return game()->sheepAnims[target]->gameObject()->activeSelf(); }, 10));
    h.Advance(0.9);
    Shoot("middle");
    const std::string path = BoardPath(target) + "/Panel_Car/Path";
    for (const char* runner : {"/Dog", "/Sheep"}) ExpectOnScreen(path + runner);
    ExpectOnScreen("Canvas_Game/Card_Center/Image_Frame");

    ASSERT_TRUE(h.RunUntil([] { return game()->endAnim->gameObject()->activeSelf(); }, 15));
    h.Advance(1.5);
    Shoot("finale");
}

}  // namespace
