#include "engine/sdl/PlaceholderPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/Fonts.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kInk{38, 38, 46, 255};

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// One ARGB pixel over another (straight alpha), in whole numbers: with the
// source's alpha a and the destination's weighted d * (255 - a) / 255, each
// channel is the weighted mean and the alpha their sum, rounded.
Uint32 OverPixel(Uint32 s, Uint32 d) {
    Uint32 sa = s >> 24, da = d >> 24;
    if (sa == 255 || da == 0) return s;
    Uint32 ws = sa * 255, wd = da * (255 - sa), sum = ws + wd;
    auto mix = [&](int shift) {
        Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return ((sc * ws + dc * wd + sum / 2) / sum) << shift;
    };
    return (((sum + 127) / 255) << 24) | mix(16) | mix(8) | mix(0);
}

// Composites one ARGB surface over another (straight alpha), its top left at (x, y).
void Over(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    const auto* sp = static_cast<const Uint32*>(src->pixels);
    auto* dp = static_cast<Uint32*>(dst->pixels);
    int spitch = src->pitch / 4, dpitch = dst->pitch / 4;
    for (int row = std::max(0, -y); row < src->h && y + row < dst->h; ++row) {
        for (int col = std::max(0, -x); col < src->w && x + col < dst->w; ++col) {
            Uint32 s = sp[row * spitch + col];
            if ((s >> 24) == 0) continue;
            Uint32& d = dp[(y + row) * dpitch + x + col];
            d = OverPixel(s, d);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

// Composites src over dst with its top left at (x, y), scaled by factor (1: as is).
void Stamp(SDL_Surface* src, SDL_Surface* dst, float x, float y, float factor = 1) {
    if (!src) return;
    // SDL_ttf's blended text is ARGB already; other pictures are converted first.
    bool argbAlready = src->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* owned = argbAlready ? nullptr : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* argb = argbAlready ? src : owned;
    if (!argb) return;
    if (std::fabs(factor - 1) > 1e-3f) {
        int w = std::max(1, static_cast<int>(std::lround(argb->w * factor)));
        int h = std::max(1, static_cast<int>(std::lround(argb->h * factor)));
        SDL_Surface* stretched = NewSurface(w, h);
        if (stretched && SDL_SoftStretchLinear(argb, nullptr, stretched, nullptr) == 0) {
            if (owned) SDL_FreeSurface(owned);
            argb = owned = stretched;
        } else if (stretched) {
            SDL_FreeSurface(stretched);
        }
    }
    Over(argb, dst, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    if (owned) SDL_FreeSurface(owned);
}

// The ink box of a single character in a surface TTF renders: x0, y0, x1, y1 from its top left.
bool InkBox(TTF_Font* font, char32_t c, float box[4]) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxx <= minx || maxy <= miny)
        return false;
    float ascent = static_cast<float>(TTF_FontAscent(font));
    box[0] = static_cast<float>(minx);
    box[1] = ascent - static_cast<float>(maxy);
    box[2] = static_cast<float>(maxx);
    box[3] = ascent - static_cast<float>(miny);
    return true;
}

// A white character with a dark outline, its ink centred on (cx, cy).
void StampGlyph(Fonts& fonts, const std::string& text, int size, SDL_Surface* dst, float cx, float cy) {
    // One face serves both: each request sets its outline, so each is used before the next.
    TTF_Font* fill = fonts.Text(size);
    int outline = std::max(1, size / 28);
    std::vector<char32_t> cps = utf8::Decode(text);
    float ink[4];
    if (!fill || cps.empty() || !InkBox(fill, cps[0], ink)) return;
    float x = cx - (ink[0] + ink[2]) * 0.5f, y = cy - (ink[1] + ink[3]) * 0.5f;
    if (TTF_Font* rim = fonts.Text(size, false, outline)) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(rim, text.c_str(), kInk);
        Stamp(s, dst, x - outline, y - outline);
        SDL_FreeSurface(s);
    }
    fill = fonts.Text(size);
    SDL_Surface* s = TTF_RenderUTF8_Blended(fill, text.c_str(), kWhite);
    Stamp(s, dst, x, y);
    SDL_FreeSurface(s);
}

// A label in white with a dark outline, centred in a band of the surface.
void StampLabel(Fonts& fonts, const std::string& label, int size, SDL_Surface* dst, float cy, int width) {
    if (label.empty() || size < 6) return;
    TTF_Font* fill = fonts.Text(size, true);
    int outline = std::max(1, size / 10);
    if (!fill) return;
    TTF_SetFontWrappedAlign(fill, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(fill, label.c_str(), kWhite, width);
    if (!text) return;
    float x = (static_cast<float>(dst->w) - static_cast<float>(text->w)) * 0.5f;
    float y = cy - static_cast<float>(text->h) * 0.5f;
    // The rim comes from the same face with an outline set, so it is asked for after the fill is drawn.
    if (TTF_Font* rim = fonts.Text(size, true, outline)) {
        TTF_SetFontWrappedAlign(rim, TTF_WRAPPED_ALIGN_CENTER);
        if (SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(rim, label.c_str(), kInk, width + 2 * outline)) {
            Stamp(back, dst, x - outline + (text->w + 2 * outline - back->w) * 0.5f, y - outline);
            SDL_FreeSurface(back);
        }
    }
    Stamp(text, dst, x, y);
    SDL_FreeSurface(text);
}

bool InPolygon(const std::vector<Vector2>& poly, float u, float v) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 &a = poly[i], &b = poly[j];
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<Vector2> Regular(int corners, float radius, float innerRadius, float turn) {
    std::vector<Vector2> out;
    int n = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        float r = (innerRadius > 0 && i % 2) ? innerRadius : radius;
        float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Whether (u, v), both -1..1 with v up, lies inside the shape.
bool Inside(PlaceholderLook::Shape shape, float u, float v) {
    using Shape = PlaceholderLook::Shape;
    static const std::vector<Vector2> triangle{{0, 0.92f}, {-0.92f, -0.8f}, {0.92f, -0.8f}};
    static const std::vector<Vector2> diamond{{0, 0.95f}, {-0.95f, 0}, {0, -0.95f}, {0.95f, 0}};
    static const std::vector<Vector2> hexagon = Regular(6, 0.95f, 0, 0);
    static const std::vector<Vector2> star = Regular(5, 0.98f, 0.45f, 1.5707963f);
    switch (shape) {
        case Shape::Circle: return u * u + v * v <= 0.92f * 0.92f;
        case Shape::RoundedSquare: {
            float r = 0.28f, h = 0.92f - r;
            float dx = std::max(std::fabs(u) - h, 0.0f), dy = std::max(std::fabs(v) - h, 0.0f);
            return std::fabs(u) <= 0.92f && std::fabs(v) <= 0.92f && dx * dx + dy * dy <= r * r;
        }
        case Shape::Triangle: return InPolygon(triangle, u, v);
        case Shape::Diamond: return InPolygon(diamond, u, v);
        case Shape::Hexagon: return InPolygon(hexagon, u, v);
        case Shape::Star: return InPolygon(star, u, v);
        case Shape::Glow: return false;  // painted by PaintGlow
    }
    return false;
}

// The glow is solid inside a rounded rectangle a band in from the picture's
// edge and fades out smoothly across that band, the same width on all sides.
void PaintGlow(const PlaceholderLook& look, SDL_Surface* s) {
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    const float band = std::min(w, h) * 0.22f;
    const float corner = band;
    // The solid rectangle's half size, less its corner.
    const float bx = std::max(w * 0.5f - band - corner, 0.0f), by = std::max(h * 0.5f - band - corner, 0.0f);
    auto byte = [](float v) { return static_cast<Uint32>(std::lround(Clamp01(v) * 255)); };
    const Uint32 rgb = (byte(look.color.r) << 16) | (byte(look.color.g) << 8) | byte(look.color.b);
    SDL_LockSurface(s);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const float dx = std::max(std::fabs(static_cast<float>(x) + 0.5f - w * 0.5f) - bx, 0.0f);
            const float dy = std::max(std::fabs(static_cast<float>(y) + 0.5f - h * 0.5f) - by, 0.0f);
            const float t = Clamp01((std::sqrt(dx * dx + dy * dy) - corner) / band);
            const float a = look.color.a * (1 - t * t * (3 - 2 * t));
            pixels[y * pitch + x] = (byte(a) << 24) | rgb;
        }
    }
    SDL_UnlockSurface(s);
}

void PaintShape(const PlaceholderLook& look, SDL_Surface* s) {
    constexpr int kSamples = 3;
    constexpr float kRim = 0.86f;
    SDL_LockSurface(s);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    int pitch = s->pitch / 4;
    float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    auto byte = [](float v) { return static_cast<Uint32>(std::lround(Clamp01(v) * 255)); };
    Color rim{look.color.r * 0.6f, look.color.g * 0.6f, look.color.b * 0.6f, 1};
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            int fill = 0, edge = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    float u = ((static_cast<float>(x) + (sx + 0.5f) / kSamples) / w) * 2 - 1;
                    float v = 1 - ((static_cast<float>(y) + (sy + 0.5f) / kSamples) / h) * 2;
                    if (!Inside(look.shape, u, v)) continue;
                    if (Inside(look.shape, u / kRim, v / kRim)) ++fill;
                    else ++edge;
                }
            }
            int total = fill + edge;
            if (total == 0) continue;
            float a = static_cast<float>(total) / (kSamples * kSamples);
            float f = static_cast<float>(fill) / static_cast<float>(total);
            Color c = Color::Lerp(rim, look.color, f);
            pixels[y * pitch + x] = (byte(a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

SDL_Surface* PlaceholderPainter::Paint(const PlaceholderLook& look, int width, int height, Fonts& fonts) {
    SDL_Surface* s = NewSurface(width, height);
    if (!s) return nullptr;
    float w = static_cast<float>(s->w), h = static_cast<float>(s->h), side = std::min(w, h);
    switch (look.kind) {
        case PlaceholderLook::Kind::Glyph: {
            // Tone marks (spacing modifier letters) are small in their em square: all four share one
            // size at which the widest, ˇ (about half an em), spans 70% of the picture, so they keep
            // their sizes relative to each other.
            std::vector<char32_t> cps = utf8::Decode(look.text);
            bool toneMark = !cps.empty() && cps[0] >= 0x2B0 && cps[0] <= 0x2FF;
            int size = static_cast<int>(side * (toneMark ? 1.35f : 0.78f));
            StampGlyph(fonts, look.text, std::max(4, size), s, w * 0.5f, h * 0.5f);
            break;
        }
        case PlaceholderLook::Kind::Emoji: {
            bool labelled = !look.label.empty();
            float room = labelled ? 0.8f : 0.94f;
            if (TTF_Font* emoji = fonts.Emoji()) {
                if (SDL_Surface* pic = TTF_RenderUTF8_Blended(emoji, look.text.c_str(), kWhite)) {
                    float factor = std::min(w * room / static_cast<float>(pic->w), h * room / static_cast<float>(pic->h));
                    float pw = static_cast<float>(pic->w) * factor, ph = static_cast<float>(pic->h) * factor;
                    float top = labelled ? h * 0.04f : (h - ph) * 0.5f;
                    Stamp(pic, s, (w - pw) * 0.5f, top, factor);
                    SDL_FreeSurface(pic);
                }
            }
            if (labelled) StampLabel(fonts, look.label, static_cast<int>(side * 0.16f), s, h * 0.88f, s->w);
            break;
        }
        case PlaceholderLook::Kind::Shape:
            if (look.shape == PlaceholderLook::Shape::Glow) {
                PaintGlow(look, s);
                break;
            }
            PaintShape(look, s);
            StampLabel(fonts, look.label, static_cast<int>(side * 0.17f), s, h * 0.5f, static_cast<int>(w * 0.84f));
            break;
    }
    return s;
}

}  // namespace engine
