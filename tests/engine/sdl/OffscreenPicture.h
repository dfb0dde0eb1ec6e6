/*
 * Draws the engine's current frame into an offscreen window and keeps a captured copy whose pixels
 * tests can read. Draw has to come before At, since there is no picture until then.
 */
#pragma once
#include <SDL.h>

#include <memory>

#include "engine/sdl/RenderList.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/Window.h"

namespace engine::sdltest {

struct Rgb {
    int r, g, b;
};

// A frame drawn offscreen and read back.
class OffscreenPicture {
public:
    OffscreenPicture(int width, int height)
        : window_(Window::Offscreen(width, height)), renderer_(std::make_unique<Renderer>(*window_)) {}
    ~OffscreenPicture() {
        if (shot_) SDL_FreeSurface(shot_);
    }

    // Draws the engine's current frame and keeps the pixels.
    void Draw() {
        renderer_->Draw(RenderList::Collect());
        if (shot_) SDL_FreeSurface(shot_);
        shot_ = window_->Capture();
    }

    // Takes coordinates from the top left and doesn't check them. The pitch is in bytes, hence the
    // division by 4 to step over rows of 32-bit pixels.
    Rgb At(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(shot_->pixels)[y * (shot_->pitch / 4) + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    // Still owned by this object: the next Draw frees it.
    SDL_Surface* shot() const { return shot_; }

private:
    // Declared before the renderer, which is built from it and must be destroyed first.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    SDL_Surface* shot_ = nullptr;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace engine::sdltest
