/*
 * Holds engine::BlendFill to SDL's own software renderer, byte for byte. For each of two pixel
 * formats and all 256 alpha values, two surfaces get the same starting picture, one is filled by
 * each implementation, and the whole memory is compared. A second test checks that the fill
 * respects the surface's clip rectangle.
 */
#include "engine/sdl/BlendFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Every byte value under every alpha, against SDL's software renderer, in both the offscreen picture's format and the window's.
TEST(BlendFillTest, GivesExactlyWhatSdlsBlendedFillGives) {
    constexpr size_t kBytes = 256 * 256 * 4;
    std::vector<Uint32> start(256 * 256);
    // Multiplying x by 7 still visits all 256 values because 7 is odd. In row 1 the first pixel
    // has the bytes 0, 1, 85 and 1, so a mix-up of channels would show.
    for (Uint32 y = 0; y < 256; ++y)
        for (Uint32 x = 0; x < 256; ++x)
            // Each row holds every value in each channel once, in another order in each channel.
            start[y * 256 + x] = (x << 24) | (((x + y) & 0xFF) << 16) | (((x + 85 * y) & 0xFF) << 8) | ((x * 7 + y) & 0xFF);
    // The fixed seed gives the same colours on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        ASSERT_TRUE(ours && theirs);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(renderer, nullptr);
        for (int alpha = 0; alpha < 256; ++alpha) {
            // Both pictures start over for each alpha, so errors cannot build up. One copy of the
            // whole block relies on rows of exactly 256 * 4 bytes without padding.
            std::memcpy(ours->pixels, start.data(), kBytes);
            std::memcpy(theirs->pixels, start.data(), kBytes);
            SDL_Color color{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                            static_cast<Uint8>(alpha)};
            // The left edge moves from 0 to 12, which varies where a row begins in memory. The
            // fill ends at column 212 at most and covers rows 3 to 252, so the comparison also
            // catches writes outside the area.
            SDL_Rect area{alpha % 13, 3, 200, 250};
            ASSERT_TRUE(engine::BlendFill(ours, area, color));
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(renderer, &area);
            // SDL may queue drawing commands; without the flush the comparison could read pixels
            // not yet filled.
            SDL_RenderFlush(renderer);
            ASSERT_EQ(std::memcmp(ours->pixels, theirs->pixels, kBytes), 0)
                << SDL_GetPixelFormatName(format) << " alpha " << alpha;
        }
        // The renderer draws into the surface "theirs", so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
}

TEST(BlendFillTest, KeepsToTheClipRectangle) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    // The area covers the whole 8 by 8 surface and reaches beyond it, leaving the clip as the only
    // limit: columns and rows 2 to 5 are filled, 1 and 6 are not.
    SDL_Rect clip{2, 2, 4, 4}, area{-5, -5, 20, 20};
    SDL_SetClipRect(s, &clip);
    ASSERT_TRUE(engine::BlendFill(s, area, {0, 0, 0, 255}));
    auto at = [s](int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * 8 + x]; };
    EXPECT_EQ(at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(2, 2), 0xFF000000u);
    EXPECT_EQ(at(5, 5), 0xFF000000u);
    EXPECT_EQ(at(6, 6), 0xFFFFFFFFu);
    SDL_FreeSurface(s);
}

}  // namespace
