// T11 as a child sees it, drawn offscreen at the reference size: the
// scattered pieces, a wrong puzzle's red boards, the solved picture and the
// result screen. With ZG_SCREENSHOT_DIR set, each moment is also written
// there as a PNG to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/Fonts.h"
#include "tests/app/T11TestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

class T11ScreenshotTest : public T11RunTest {
protected:
    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("T11_" + moment + ".png"));
    }
    // The picture point of an object's centre plus an offset (the picture is the reference size, y down).
    Rgb At(const std::string& path, engine::Vector2 offset) {
        auto point = h.ScreenPointOf(path);
        EXPECT_TRUE(point) << path;
        if (!point) return {};
        return picture.At(static_cast<int>(point->x + offset.x), 1080 - 1 - static_cast<int>(point->y + offset.y));
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(T11ScreenshotTest, PiecesVerdictsAndSolvedPictureAsSeen) {
    h.LoadScene(Define::SCENE_GAME);
    h.Advance(0.8);
    Shoot("intro");
    WaitForQuestion(0);
    h.Advance(0.5);  // the panel's appearance is over
    Shoot("question");
    const std::vector<int> used = UsedSlots();
    // A piece's paper near its edge, and its hole dark on the picture.
    const Rgb paper = At(PiecePath(used[0]), {-80, -80});
    EXPECT_GT(paper.r, 230);
    EXPECT_GT(paper.g, 220);
    const Rgb hole = At(HolePath(used[0]), {-100, -100});
    EXPECT_LT(hole.r + hole.g + hole.b, 450);

    PlaceFirstTwoSwapped();
    h.Advance(0.2);
    Shoot("wrong");
    const Rgb wrong = At(PiecePath(used[0]), {-80, -80});
    EXPECT_GT(wrong.r, 200);
    EXPECT_LT(wrong.g, 130);

    ASSERT_TRUE(h.RunUntil(InputOn, 2));
    Place(used, used);
    h.Advance(0.7);
    Shoot("right");
    const Rgb plate = At(HolePath(used[0]), {-100, -100});
    EXPECT_GT(plate.g, plate.b) << "the board's green over the hole";

    for (int q = 1; q < 3; ++q) {
        WaitForQuestion(q);
        const std::vector<int> next = UsedSlots();
        Place(next, next);
    }
    WaitForResult();
    h.Advance(1);
    Shoot("result");
}

}  // namespace
