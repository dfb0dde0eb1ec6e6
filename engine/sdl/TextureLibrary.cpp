/*
 * Maps sprites to texture regions ready to draw, from two kinds of storage. Pictures each own a
 * texture, dated by Find and released by EndFrame once idle. Placeholders and the dot are painted
 * on surfaces and go through Pack and Reserve into shared atlas pages, which last until the
 * destructor. Failures are remembered as regions without a texture, so a missing image costs one
 * attempt instead of one per frame.
 */
#include "engine/sdl/TextureLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/ImageSprites.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/sdl/PlaceholderPainter.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Pictures not drawn for this many drawn frames give their texture back.
constexpr std::int64_t kPictureIdleFrames = 600;
// Gap to the right of and below each packed picture; linear filtering would otherwise blend in the
// neighbour's edge.
constexpr int kPadding = 2;

// A placeholder is painted at its sprite's aspect, its longer side between these.
constexpr int kMinSide = 96;
constexpr int kMaxSide = 256;

}  // namespace

TextureLibrary::TextureLibrary(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

// SDL destroys a renderer's textures along with it, so this library must go before its renderer
// does.
TextureLibrary::~TextureLibrary() {
    for (auto& [key, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    for (auto& page : pages_) SDL_DestroyTexture(page.texture);
}

SDL_Texture* TextureLibrary::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

TextureRegion TextureLibrary::Find(const Sprite& sprite) {
    if (std::string name = PlaceholderArt::NameOf(sprite.texture); !name.empty()) return Placeholder(name, sprite);
    auto it = pictures_.find(sprite.texture);
    if (it == pictures_.end()) {
        Picture picture;
        if (SDL_Surface* surface = ImageSprites::Decode(sprite.texture)) {
            picture.texture = Upload(surface);
            picture.width = surface->w;
            picture.height = surface->h;
            SDL_FreeSurface(surface);
            if (!picture.texture) Log::Error("TextureLibrary: no texture for " + sprite.texture + ": " + SDL_GetError());
        }
        // Stored even when decoding or upload failed: the empty entry stops further attempts, and
        // EndFrame leaves it in place.
        it = pictures_.emplace(sprite.texture, picture).first;
    }
    Picture& picture = it->second;
    picture.lastFrame = frame_;
    if (!picture.texture) return {};
    SDL_Rect whole{0, 0, picture.width, picture.height};
    const Rect& r = sprite.textureRect;
    // An empty textureRect means the whole picture. Otherwise the part is cut to the picture: 40
    // wide from x 80 in a 100 wide picture leaves 20, and a part wholly outside draws nothing.
    if (r.width <= 0 || r.height <= 0) return {picture.texture, whole};
    SDL_Rect part{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&part, &whole, &clipped)) return {};
    return {picture.texture, clipped};
}

// Fills pages in rows, each as tall as its tallest item, and takes the first page with room. With
// 256 pixel squares each item needs 258, so three fit across 1024 and the fourth starts a new row
// at y 258. A row once closed is not reopened.
bool TextureLibrary::Reserve(int w, int h, size_t& page, SDL_Rect& at) {
    int pw = w + kPadding, ph = h + kPadding;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.cursorX + pw > kPageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + ph > kPageSize) continue;
        at = {p.cursorX, p.shelfY, w, h};
        p.cursorX += pw;
        p.shelfHeight = std::max(p.shelfHeight, ph);
        page = i;
        return true;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!texture) {
        Log::Error(std::string("TextureLibrary: no atlas page: ") + SDL_GetError());
        return false;
    }
    // Cleared a row at a time: a page-sized buffer would cost its 4 MB again.
    std::vector<Uint32> row(kPageSize, 0);
    for (int y = 0; y < kPageSize; ++y) {
        SDL_Rect line{0, y, kPageSize, 1};
        SDL_UpdateTexture(texture, &line, row.data(), kPageSize * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pages_.push_back({texture});
    // The fresh page must be able to hold the item, or this would add pages without end: w and h
    // plus padding may not exceed kPageSize. Placeholder asks for at most 256 a side.
    return Reserve(w, h, page, at);
}

// Takes ownership of the surface and frees it whether or not a place was found. Its pixels must be
// ARGB8888 like the page, since SDL_UpdateTexture copies without converting.
TextureRegion TextureLibrary::Pack(SDL_Surface* painted) {
    TextureRegion region;
    if (!painted) return region;
    size_t page = 0;
    if (Reserve(painted->w, painted->h, page, region.rect)) {
        SDL_LockSurface(painted);
        SDL_UpdateTexture(pages_[page].texture, &region.rect, painted->pixels, painted->pitch);
        SDL_UnlockSurface(painted);
        region.texture = pages_[page].texture;
    }
    SDL_FreeSurface(painted);
    return region;
}

TextureRegion TextureLibrary::Placeholder(const std::string& name, const Sprite& sprite) {
    // Raising both sides to at least 1 avoids dividing by zero. A 400x100 sprite is painted at
    // 256x64, a 20x10 one at 96x48, and one without a size at 96x96.
    float sw = std::max(1.0f, sprite.size.x), sh = std::max(1.0f, sprite.size.y);
    float side = Clamp(std::max(sw, sh), kMinSide, kMaxSide);
    int w = std::max(1, static_cast<int>(std::lround(side * sw / std::max(sw, sh))));
    int h = std::max(1, static_cast<int>(std::lround(side * sh / std::max(sw, sh))));
    // One painting per name and painted size: the same name at another shape is painted again, not stretched.
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = placeholders_.find(key); it != placeholders_.end()) return it->second;
    TextureRegion region = Pack(PlaceholderPainter::Paint(PlaceholderArt::Describe(name), w, h, fonts_));
    placeholders_[key] = region;
    return region;
}

TextureRegion TextureLibrary::Dot() {
    if (dotMade_) return dot_;
    // Set before the attempt, so a failure is not repeated; the empty region is returned from then
    // on.
    dotMade_ = true;
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return dot_;
    SDL_LockSurface(s);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            // Smooth falloff from the centre to the rim: halfway out a is 0.5 and alpha 128, and
            // the corners come out at 0. Colour stays white even where alpha is 0, so filtering
            // adds no dark edge.
            auto alpha = static_cast<Uint32>(std::lround(a * a * (3 - 2 * a) * 255));
            pixels[y * (s->pitch / 4) + x] = (alpha << 24) | 0xFFFFFF;
        }
    SDL_UnlockSurface(s);
    dot_ = Pack(s);
    return dot_;
}

// Only drawn frames count as idle time. A picture last used in frame 0 goes when frame_ reaches
// 601, and Find decodes it again if it is needed later.
void TextureLibrary::EndFrame() {
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.texture && frame_ - it->second.lastFrame > kPictureIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
