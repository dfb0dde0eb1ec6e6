/*
 * Draws laid-out text from cached line textures and supplies the UI's width measurement from the
 * same fonts. Draw picks a font step, fetches or renders each line at that step, then scales and
 * tints it into place. EndFrame advances the frame count that dates the lines and evicts the
 * oldest ones, so it has to follow the frame's draws.
 */
#include "engine/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/Fonts.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr size_t kCacheBytes = 8u << 20;
constexpr size_t kMaxMeasured = 20000;

// The zero byte separates text from size: without it, "A1" at size 2 and "A" at size 12 would
// share a key.
std::string CacheKey(const std::string& text, int size, bool bold) {
    std::string key = text;
    key += '\0';
    key += std::to_string(size);
    key += bold ? 'b' : 'r';
    return key;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {
    // The callback holds this object's address, which is why the destructor takes it back before
    // anything else.
    Text::SetMeasure([this](const std::string& utf8, int fontSize) { return Measure(utf8, fontSize); });
}

TextRenderer::~TextRenderer() {
    Text::SetMeasure({});
    for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
}

// Measures the regular face at the font step and scales back: 64 pixels at step 32 give 60 units
// for size 30. Without a usable font it assumes half the font size per byte, so 4 bytes at size 20
// give 40.
float TextRenderer::Measure(const std::string& utf8, int fontSize) {
    if (fontSize <= 0 || utf8.empty()) return 0;
    std::string key = CacheKey(utf8, fontSize, false);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int step = Fonts::Step(static_cast<float>(fontSize));
    TTF_Font* font = fonts_.Text(step);
    int w = 0, h = 0;
    float width = 0;
    if (font && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0)
        width = static_cast<float>(w) * static_cast<float>(fontSize) / static_cast<float>(step);
    else
        width = static_cast<float>(utf8.size()) * static_cast<float>(fontSize) * 0.5f;
    if (widths_.size() >= kMaxMeasured) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

// The returned pointer holds until EndFrame erases the line; adding other lines does not move it.
// A failed render is not cached, so the next draw tries again.
const TextRenderer::Line* TextRenderer::LineTexture(TTF_Font* font, const std::string& text, int size, bool bold) {
    std::string key = CacheKey(text, size, bold);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        Line line;
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        if (!line.texture) return nullptr;
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        // Has to match the amount EndFrame subtracts, or the budget drifts.
        bytes_ += static_cast<size_t>(line.width) * line.height * 4;
        it = lines_.emplace(std::move(key), line).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void TextRenderer::Draw(const TextLayout& layout, Rect box, float pixelsPerUnit, Color color) {
    float size = layout.fontSize * pixelsPerUnit;
    if (layout.lines.empty() || size < 1 || color.a <= 0) return;
    int step = Fonts::Step(size);
    TTF_Font* font = fonts_.Text(step, layout.bold);
    if (!font) return;
    float factor = size / static_cast<float>(step);
    float lineHeight = layout.lineHeight * pixelsPerUnit;
    size_t count = layout.lines.size();
    if (layout.truncate && lineHeight > 0)
        count = std::clamp<size_t>(static_cast<size_t>((box.height + 0.5f) / lineHeight), 1, count);
    float block = lineHeight * static_cast<float>(count);
    // alignY 1 puts the block at the top and 0 at the bottom: a 40 pixel block in a 100 pixel box
    // starts 0 or 60 pixels down.
    float y = box.y + (box.height - block) * (1 - layout.alignY);

    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    for (size_t i = 0; i < count; ++i, y += lineHeight) {
        const std::string& text = layout.lines[i];
        if (text.empty()) continue;
        const Line* line = LineTexture(font, text, step, layout.bold);
        if (!line) continue;
        float w = static_cast<float>(line->width) * factor, h = static_cast<float>(line->height) * factor;
        // The rendered line is taller than the line's room; its middle sits on the room's middle.
        SDL_FRect dest{box.x + (box.width - w) * layout.alignX, y + (lineHeight - h) * 0.5f, w, h};
        // Texts of different colours share a texture, so the tint is set anew before every copy.
        SDL_SetTextureColorMod(line->texture, channel(color.r), channel(color.g), channel(color.b));
        SDL_SetTextureAlphaMod(line->texture, channel(color.a));
        SDL_RenderCopyF(renderer_, line->texture, nullptr, &dest);
    }
}

// Trims to three quarters of the budget, so the sort does not run again on the very next frame. As
// frame_ is advanced first, lines drawn in the frame just ended carry frame_ - 1 and are kept,
// even if that leaves the cache over budget.
void TextRenderer::EndFrame() {
    ++frame_;
    if (bytes_ <= kCacheBytes) return;
    std::vector<std::pair<std::int64_t, std::string>> byAge;
    for (auto& [key, line] : lines_) byAge.emplace_back(line.lastFrame, key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [frame, key] : byAge) {
        if (bytes_ <= kCacheBytes * 3 / 4 || frame >= frame_ - 1) break;
        auto it = lines_.find(key);
        bytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
        SDL_DestroyTexture(it->second.texture);
        lines_.erase(it);
    }
}

}  // namespace engine
