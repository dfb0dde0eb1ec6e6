/*
 * Writes a frame's render list as text, one line per visible quad in drawing order, so that the
 * same quads can be drawn again without the engine. A line holds the kind letter, four corners in
 * window coordinates, a texture index, the source rectangle, the colour as four bytes and the clip
 * rectangle. Textures are saved beside the list as numbered bitmaps, each when a quad first uses
 * it, and the index on the line names the bitmap.
 */
#include "QuadList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/sdl/RenderList.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/Window.h"

namespace {

// The texture's texels, read back through a target texture of the renderer.
bool SaveTexture(SDL_Renderer* renderer, SDL_Texture* texture, const std::string& file) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // SDL reads pixels back from a render target, not from an ordinary texture, so the texture is
    // first copied into a target of its own size.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = false;
    if (target && pixels && SDL_SetRenderTarget(renderer, target) == 0) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &blend);
        // Without blending and with neutral colour and alpha modulation the copy keeps the stored
        // texels, alpha included; blending would mix them with what the target held.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0 &&
                SDL_SaveBMP(pixels, file.c_str()) == 0;
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (pixels) SDL_FreeSurface(pixels);
    if (target) SDL_DestroyTexture(target);
    return saved;
}

}  // namespace

// The window's SDL renderer must be the one that owns the renderer's textures, since SDL draws a
// texture only with the renderer that created it.
void WriteQuadList(const engine::RenderList& list, engine::Renderer& renderer, engine::Window& window,
                   const std::string& file) {
    std::ofstream out(file);
    std::map<SDL_Texture*, int> textures;
    const engine::Letterbox box = renderer.letterbox();
    const engine::Rect viewport = box.viewport();
    for (const engine::RenderItem& item : list.items()) {
        if (item.color.a <= 0) continue;
        std::array<engine::Vector2, 4> corners;
        for (int i = 0; i < 4; ++i) corners[i] = box.ToWindow(item.corners[i]);
        char kind = 's';
        int texture = -1;
        SDL_Rect source{0, 0, 0, 0};
        switch (item.kind) {
            case engine::RenderItem::Kind::Solid: break;
            case engine::RenderItem::Kind::Text:
            case engine::RenderItem::Kind::Blur:
                kind = item.kind == engine::RenderItem::Kind::Text ? 't' : 'b';
                // Corners 0 and 2 are opposite, so their distances give the quad's width and
                // height in window pixels. These kinds save no bitmap: the index stays -1 and the
                // source carries only a size.
                source.w = static_cast<int>(std::lround(std::fabs(corners[2].x - corners[0].x)));
                source.h = static_cast<int>(std::lround(std::fabs(corners[2].y - corners[0].y)));
                break;
            case engine::RenderItem::Kind::Picture:
            case engine::RenderItem::Kind::Dot: {
                kind = 'p';
                const engine::TextureRegion region = item.kind == engine::RenderItem::Kind::Dot
                                                         ? renderer.textures().Dot()
                                                         : renderer.textures().Find(*item.sprite);
                if (!region.texture) continue;
                // The index is the number of textures known before the insertion: the first gets 0
                // and goes to file.0.bmp, the next gets 1. A texture seen before keeps its index
                // and isn't saved again.
                auto [at, added] = textures.emplace(region.texture, static_cast<int>(textures.size()));
                if (added) SaveTexture(window.renderer(), region.texture, file + "." + std::to_string(at->second) + ".bmp");
                texture = at->second;
                // The part of the region the item's uv takes, as the renderer cuts it.
                const float rw = static_cast<float>(region.rect.w), rh = static_cast<float>(region.rect.h);
                // uv counts from the bottom and texture rows from the top, hence the flip: in a
                // region 100 high, uv.y 0 with height 0.25 starts at row 75 and takes 25 rows. A
                // side that rounds to 0 becomes 1.
                source = {region.rect.x + static_cast<int>(std::lround(item.uv.x * rw)),
                          region.rect.y + static_cast<int>(std::lround((1 - item.uv.y - item.uv.height) * rh)),
                          std::max(1, static_cast<int>(std::lround(item.uv.width * rw))),
                          std::max(1, static_cast<int>(std::lround(item.uv.height * rh)))};
                break;
            }
        }
        engine::Rect clip = viewport;
        if (item.clipped) {
            // The item's y points up, so its top left corner is at y + height; taking that corner
            // first keeps the window rectangle's width and height positive.
            const engine::Vector2 a = box.ToWindow({item.clip.x, item.clip.y + item.clip.height});
            const engine::Vector2 b = box.ToWindow({item.clip.x + item.clip.width, item.clip.y});
            clip = {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        out << kind;
        for (const engine::Vector2& corner : corners) out << ' ' << corner.x << ' ' << corner.y;
        out << ' ' << texture << ' ' << source.x << ' ' << source.y << ' ' << source.w << ' ' << source.h;
        // Channels outside 0 to 1 are clamped before scaling, so 0.5 is written as 128 and 1.4 as
        // 255.
        for (float channel : {item.color.r, item.color.g, item.color.b, item.color.a})
            out << ' ' << std::lround(std::clamp(channel, 0.0f, 1.0f) * 255);
        out << ' ' << clip.x << ' ' << clip.y << ' ' << clip.width << ' ' << clip.height << '\n';
    }
}
