// W02 as a child sees it, drawn offscreen at the reference size: the train
// with its boxes and the cards below, a wrong word on the boxes, a placed card
// riding on its car, the train leaving, the next one arriving. With
// ZG_SCREENSHOT_DIR set, each moment is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/minigames/dragdrop/Game_W02.h"
#include "tests/app/WordFormingTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

class W02ScreenshotTest : public WordFormingRunTest<Game_W02> {
protected:
    W02ScreenshotTest()
        : WordFormingRunTest(
              R"json({"code":"W02","question":["蘋果(冰、火)","老師(好、吃)"],"size":2,"intro":"W02"})json",
              [](int card) { return "Canvas_Game/Panel_Answer/Train/Cards/Slot_" + std::to_string(card) + "/Card"; },
              [](int box) {
                  return "Canvas_Game/Panel_Answer/Train/Cars/Car_" + std::to_string(box) + "/Box_" + std::to_string(box) +
                         "/Image_Box";
              }) {}

    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("W02_" + moment + ".png"));
    }
    Rgb At(engine::Vector2 point) { return picture.At(static_cast<int>(point.x), 1080 - 1 - static_cast<int>(point.y)); }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(W02ScreenshotTest, TheTrainLeavesWithTheWordAndTheNextArrives) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    h.Advance(0.5);
    Shoot("question");
    const auto box = h.ScreenPointOf(BoxPath(0));
    ASSERT_TRUE(box);
    const Rgb empty = At({box->x, box->y + 100});
    EXPECT_GT(empty.b, empty.r + 60) << "the empty box's mid blue";

    const std::vector<int> order = RightCards();
    {
        std::vector<int> wrong = order;
        wrong[0] = game()->confuseIndexList.at(0);
        Place(wrong, true);
        h.Advance(0.2);
        Shoot("wrong");
        // The confuser on the first box shows its symbols in the wrong colour, a dark red.
        const auto card = h.ScreenPointOf(CardPath(wrong[0]));
        ASSERT_TRUE(card);
        bool red = false;
        for (float dx = -70; dx <= 70 && !red; dx += 2)
            for (float dy = -90; dy <= 90 && !red; dy += 2) {
                const Rgb pixel = At({card->x + dx, card->y + dy});
                red = pixel.r > 110 && pixel.g < 50 && pixel.b < 50;
            }
        EXPECT_TRUE(red);
        ASSERT_TRUE(h.RunUntil(InputOn, 2));
    }
    Place({order[0]}, true);
    h.Advance(0.3);
    Shoot("placed");
    Place({order[1]}, false);
    h.Advance(1.6);
    Shoot("leaving");
    // Where the first car stood, the sky shows through once the train is gone (1920 units at 500 a second).
    h.Advance(3.3);
    const Rgb sky = At(*box);
    EXPECT_GT(sky.b, sky.r);
    WaitForQuestion(1);
    h.Advance(0.3);
    Shoot("arrived");
}

}  // namespace
