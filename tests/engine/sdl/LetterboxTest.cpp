/*
 * Checks how Letterbox fits a 1920 by 1080 reference picture into a window of another shape, and
 * how it converts points between the two. The scale and viewport are tested over a table of window
 * sizes; the point tests use a square window, where the bars lie above and below.
 */
#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

using engine::Letterbox;
using engine::Rect;
using engine::Vector2;

struct FitCase {
    int width, height;
    // In window pixels, with y counted from the top; what lies outside it is bar.
    Rect viewport;
    float scale;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsTheReferenceAspectWithBarsOnTheSpareSides) {
    const FitCase& c = GetParam();
    Letterbox box(1920, 1080, c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    EXPECT_NEAR(box.viewport().x, c.viewport.x, 1e-3);
    EXPECT_NEAR(box.viewport().y, c.viewport.y, 1e-3);
    EXPECT_NEAR(box.viewport().width, c.viewport.width, 1e-3);
    EXPECT_NEAR(box.viewport().height, c.viewport.height, 1e-3);
}

// The smaller of the two ratios is the scale. For 1000 by 1000 that is 1000 / 1920, giving a
// height of 562.5 and bars of (1000 - 562.5) / 2 = 218.75. A window of no size must give zeros.
INSTANTIATE_TEST_SUITE_P(Sizes, LetterboxFit,
                         ::testing::Values(FitCase{1920, 1080, {0, 0, 1920, 1080}, 1},
                                           FitCase{1280, 720, {0, 0, 1280, 720}, 2.0f / 3},
                                           FitCase{1000, 1000, {0, 218.75f, 1000, 562.5f}, 1000.0f / 1920},
                                           FitCase{2400, 1080, {240, 0, 1920, 1080}, 1},
                                           FitCase{0, 0, {0, 0, 0, 0}, 0}));

TEST(Letterbox, MapsReferencePointsWithYUpToWindowPointsWithYDownAndBack) {
    Letterbox box(1920, 1080, 1000, 1000);
    Vector2 bottomLeft = box.ToWindow({0, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
    // The reference origin is at the bottom, so its y of 0 lands on the lower edge of the
    // viewport: 218.75 + 562.5 = 781.25.
    EXPECT_NEAR(bottomLeft.y, 781.25f, 1e-3);
    Vector2 topRight = box.ToWindow({1920, 1080});
    EXPECT_NEAR(topRight.x, 1000, 1e-3);
    EXPECT_NEAR(topRight.y, 218.75f, 1e-3);
    Vector2 back = box.ToReference(box.ToWindow({333, 777}));
    EXPECT_NEAR(back.x, 333, 1e-2);
    EXPECT_NEAR(back.y, 777, 1e-2);
}

TEST(Letterbox, PointsOnTheBarsAreNotCovered) {
    Letterbox box(1920, 1080, 1000, 1000);
    EXPECT_TRUE(box.Covers({500, 500}));
    // The viewport spans y from 218.75 to 781.25, so 100 is on the upper bar and 900 on the lower.
    EXPECT_FALSE(box.Covers({500, 100}));
    EXPECT_FALSE(box.Covers({500, 900}));
}
