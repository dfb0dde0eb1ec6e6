#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/sdl/RenderList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts;

// Draws texts line by line: each line is rendered once into a white texture
// kept in a cache (by line, face size and weight) and tinted at every draw;
// lines not drawn lately leave the cache once it is full. While it exists,
// the UI measures text with its fonts, so lines break where they are drawn.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, Fonts& fonts);
    // Gives the UI its own estimate back.
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws the lines in a window rectangle (pixels, y down); pixelsPerUnit
    // turns the layout's units into window pixels.
    void Draw(const TextLayout& layout, Rect box, float pixelsPerUnit, Color color);
    // The width of a run at a font size, in the font size's units.
    float Measure(const std::string& utf8, int fontSize);

    // Called after each drawn frame: trims the cache to its budget.
    void EndFrame();

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastFrame = 0;
    };

    const Line* LineTexture(TTF_Font* font, const std::string& text, int size, bool bold);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::unordered_map<std::string, float> widths_;
    size_t bytes_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace engine
