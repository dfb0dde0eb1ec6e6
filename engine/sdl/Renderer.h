#pragma once
#include <memory>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/RenderList.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/TextureLibrary.h"
#include "engine/sdl/Window.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws a frame's render list with an SDL renderer: the reference layout
// letterboxed into the output (black bars), the main camera's background
// behind it, then every item in order, tinted, clipped to its mask and to
// the drawn area.
class Renderer {
public:
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;

    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the renderer's whole output; the caller presents it.
    void Draw(const RenderList& list);
    // The letterbox of the current output size.
    Letterbox letterbox() const;

    TextureLibrary& textures() { return *textures_; }
    const Fonts& fonts() const { return *fonts_; }

private:
    void DrawItem(const RenderItem& item, const Letterbox& box);
    void DrawPicture(const RenderItem& item, const std::array<Vector2, 4>& window, const TextureRegion& region);
    void DrawSolid(const RenderItem& item, const std::array<Vector2, 4>& window, const SDL_Rect& clip);
    // A blended fill drawn straight into the window's pixels, SDL's being slow;
    // false when they cannot be reached (the fill is then the renderer's).
    bool BlendFillPixels(const SDL_FRect& rect, const SDL_Rect& clip, const SDL_Color& color);
    void DrawRadial(const RenderItem& item, const std::array<Vector2, 4>& window, const TextureRegion& region);
    void DrawBlur(const RenderItem& item, const std::array<Vector2, 4>& window, const SDL_Rect& clip, float scale);

    Window& window_;
    SDL_Renderer* renderer_;
    // The blurred copy of the picture behind a blur item, reused while its size stays.
    SDL_Texture* blurTexture_ = nullptr;
    int blurWidth_ = 0, blurHeight_ = 0;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<TextRenderer> texts_;
};

}  // namespace engine
