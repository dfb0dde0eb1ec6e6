// T01 as a child sees it, drawn offscreen at the reference size: the cards
// during the question, a wrong card in red, the solved frame, and the
// result screen. With ZG_SCREENSHOT_DIR set, each moment is also written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Transform.h"
#include "engine/sdl/Fonts.h"
#include "engine/ui/Camera.h"
#include "tests/app/T01TestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

class T01ScreenshotTest : public T01RunTest {
protected:
    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("T01_" + moment + ".png"));
    }
    // The picture point of an object's centre (the picture is the reference size, y down).
    Rgb AtCentreOf(const std::string& path, engine::Vector2 offset = {}) {
        auto point = h.ScreenPointOf(path);
        EXPECT_TRUE(point) << path;
        if (!point) return {};
        return picture.At(static_cast<int>(point->x + offset.x), 1080 - 1 - static_cast<int>(point->y + offset.y));
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(T01ScreenshotTest, CardsFeedbackAndResultAsSeen) {
    h.LoadScene(Define::SCENE_GAME);
    h.Advance(0.8);  // the fade-in is over, the intro speaks
    Shoot("intro");
    EXPECT_EQ(engine::Camera::main()->orthographicSize, 5);

    WaitForQuestion(0);
    h.Advance(0.5);  // the panel's appearance is over
    Shoot("question");
    const int target = game()->answerIndex;
    const int wrong = WrongCard();
    // The card's paper under its letter's left edge, and the letter's ink at its centre.
    const Rgb paper = AtCentreOf(CardPath(target), {-80, 0});
    EXPECT_GT(paper.r, 230);
    EXPECT_GT(paper.g, 220);

    Tap(wrong);
    h.Advance(0.2);
    Shoot("wrong");
    bool red = false;
    auto point = h.ScreenPointOf(CardPath(wrong));
    ASSERT_TRUE(point);
    for (int dy = -50; dy <= 50 && !red; dy += 2)
        for (int dx = -50; dx <= 50 && !red; dx += 2) {
            Rgb p = picture.At(static_cast<int>(point->x) + dx, 1080 - 1 - static_cast<int>(point->y) + dy);
            red = p.r > 200 && p.g < 80 && p.b < 80;
        }
    EXPECT_TRUE(red) << "the wrong card's letter is red";

    ASSERT_TRUE(h.RunUntil(InputOn, 2));
    Tap(target);
    h.Advance(0.7);
    Shoot("right");
    const Rgb solved = AtCentreOf(CardPath(target), {-80, 0});
    EXPECT_GT(solved.g, solved.r);  // the solved frame's green

    for (int q = 1; q < 5; ++q) {
        WaitForQuestion(q);
        AnswerCurrent(false);
    }
    WaitForResult();
    h.Advance(1);
    Shoot("result");
    // Four of five first taps right: two stars.
    EXPECT_TRUE(engine::GameObject::Find("Canvas/Panel_Result/Panel/Image_Star_2"));
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Panel_Result/Panel/Image_Star_3"));
}

}  // namespace
