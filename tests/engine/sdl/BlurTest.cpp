/*
 * Checks BoxBlur, which changes a block of 32-bit pixels in place, by properties rather than exact
 * output: even colour is kept, a point spreads only so far, and radius 0 does nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/Blur.h"

using engine::BoxBlur;

TEST(BoxBlur, AnEvenPictureStaysAsItIs) {
    std::vector<std::uint32_t> pixels(20 * 10, 0xFF336699u);
    BoxBlur(pixels.data(), 20, 10, 20, 6);
    // Includes the border pixels, where a box reaching past the picture must not darken the
    // result.
    for (auto p : pixels) EXPECT_EQ(p, 0xFF336699u);
}

TEST(BoxBlur, ABrightPointSpreadsAboutTheRadiusAndNoFurther) {
    // The centre at 20 has 20 pixels on each side, more than the blur's reach, so the borders play
    // no part.
    constexpr int kSide = 41;
    std::vector<std::uint32_t> pixels(kSide * kSide, 0);
    pixels[20 * kSide + 20] = 0xFFFFFFFFu;
    BoxBlur(pixels.data(), kSide, kSide, kSide, 9);
    auto red = [&](int x, int y) { return (pixels[y * kSide + x] >> 16) & 0xFF; };
    EXPECT_LT(red(20, 20), 255u);
    EXPECT_GE(red(20, 20), red(22, 20));
    EXPECT_EQ(red(20 + 10, 20), 0u);  // three boxes of radius 3 reach 9 pixels
    EXPECT_EQ(red(20, 20 - 10), 0u);
}

TEST(BoxBlur, NoRadiusChangesNothing) {
    std::vector<std::uint32_t> pixels{1, 2, 3, 4};
    BoxBlur(pixels.data(), 2, 2, 2, 0);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{1, 2, 3, 4}));
}
