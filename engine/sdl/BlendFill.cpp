#include "engine/sdl/BlendFill.h"

#include <SDL.h>

#include <cstdint>

namespace engine {
namespace {

// x * y / 255 rounded down, as SDL's blending computes it, for bytes x and y.
std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    std::uint32_t t = x * y;
    return (t + 1 + (t >> 8)) >> 8;
}

// The same for two bytes at once, one in each 16-bit half of lanes.
std::uint32_t Mul255Lanes(std::uint32_t lanes, std::uint32_t y) {
    std::uint32_t t = lanes * y;
    return ((t + 0x00010001u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

bool EightBitChannels(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && (f.Amask == 0 || f.Aloss == 0);
}

}  // namespace

bool BlendFill(SDL_Surface* surface, const SDL_Rect& area, const SDL_Color& color) {
    if (!surface || !EightBitChannels(*surface->format)) return false;
    SDL_Rect rect;
    if (!SDL_IntersectRect(&area, &surface->clip_rect, &rect)) return true;
    const SDL_PixelFormat& f = *surface->format;
    // Each channel keeps (255 - alpha) / 255 of itself and adds the colour
    // premultiplied by its alpha (the alpha channel adds the alpha); the
    // unused byte of a format without alpha ends as 0, as SDL leaves it.
    const std::uint32_t a = color.a, keep = 255 - a;
    std::uint32_t add = (Mul255(color.r, a) << f.Rshift) | (Mul255(color.g, a) << f.Gshift) |
                        (Mul255(color.b, a) << f.Bshift) | (f.Amask ? a << f.Ashift : 0);
    const std::uint32_t addLow = add & 0x00FF00FFu, addHigh = (add >> 8) & 0x00FF00FFu;
    const std::uint32_t used = f.Rmask | f.Gmask | f.Bmask | f.Amask;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // In locals, so the compiler sees that the pixels written cannot change them (and vectorizes).
    const int width = rect.w;
    auto* first = static_cast<std::uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * 4;
    for (int y = 0; y < rect.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(first + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t low = Mul255Lanes(p & 0x00FF00FFu, keep) + addLow;
            std::uint32_t high = Mul255Lanes((p >> 8) & 0x00FF00FFu, keep) + addHigh;
            row[x] = (low | (high << 8)) & used;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
