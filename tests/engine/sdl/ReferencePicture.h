#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "OffscreenPicture.h"

namespace engine::sdltest {

struct Difference {
    double meanChannel = 0;
    double shareOff = 0;
};

// The mean channel difference, and the share of pixels with a channel more
// than 40 off, of two ARGB pictures of one size.
inline Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long off = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint32 p = static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            Uint32 q = static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                int delta = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += delta;
                worst = std::max(worst, delta);
            }
            if (worst > 40) ++off;
        }
    double pixels = static_cast<double>(a->w) * a->h;
    d.meanChannel = sum / (pixels * 3);
    d.shareOff = static_cast<double>(off) / pixels;
    return d;
}

// Expects the drawn picture to match its reference PNG within the tolerance
// that font hinting and blending leave between machines. A reference is the
// picture as drawn when it was last accepted: with ZG_UPDATE_SCREENSHOTS=1
// the picture is written as the new reference instead and the test is marked
// skipped (look at the file before committing it).
inline void ExpectMatchesReference(OffscreenPicture& picture, const std::filesystem::path& reference) {
    ASSERT_NE(picture.shot(), nullptr) << "nothing drawn";
    if (std::getenv("ZG_UPDATE_SCREENSHOTS")) {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(picture.window().SaveScreenshot(reference));
        GTEST_SKIP() << "wrote " << reference;
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    ASSERT_NE(loaded, nullptr) << "no reference picture " << reference;
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);
    if (expected->w != picture.shot()->w || expected->h != picture.shot()->h) {
        ADD_FAILURE() << reference << " is " << expected->w << "x" << expected->h << ", the picture "
                      << picture.shot()->w << "x" << picture.shot()->h;
        SDL_FreeSurface(expected);
        return;
    }
    Difference d = Compare(picture.shot(), expected);
    SDL_FreeSurface(expected);
    EXPECT_LT(d.meanChannel, 1.5) << reference;
    EXPECT_LT(d.shareOff, 0.005) << reference;
}

}  // namespace engine::sdltest
