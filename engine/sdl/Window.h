#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Where frames are drawn: a resizable desktop window, or a picture in
// memory that needs no display (headless screenshots, tests). Both draw
// with SDL's software renderer; the window presents through plain shared
// memory rather than OpenGL, which costs start-up time, memory and frame
// time on machines without a GPU.
class Window {
public:
    // The window, titled; nullptr with a logged error when no display can be opened.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    // A picture of the given size in memory; nullptr with a logged error when SDL cannot make it.
    static std::unique_ptr<Window> Offscreen(int width, int height);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The desktop window; none offscreen.
    SDL_Window* sdlWindow() const { return window_; }
    bool offscreen() const { return window_ == nullptr; }
    // The size drawn to, in pixels.
    int width() const;
    int height() const;

    // The pixels the software renderer draws to, with what it was asked to draw
    // drawn, for drawing that SDL does slowly: the offscreen picture, or the
    // window's surface (the one SDL's software renderer draws a window to).
    SDL_Surface* Pixels() const;
    // Starts writing to every page of the pixels on a worker, so that the
    // memory they take (3.5 MB at 1280x720, a few milliseconds of page
    // faults) is found before the first frame instead of while it draws.
    void ReadyPixelsAhead();
    // Waits for that worker: before anything draws, or handles the window's events.
    void AwaitPixels();
    // Shows what was drawn (nothing offscreen).
    void Present();
    // A copy of the drawn pixels; the caller frees it. nullptr, logged, on failure.
    SDL_Surface* Capture() const;
    // Writes the drawn pixels to a PNG file; false, logged, on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    Window(SDL_Window* window, SDL_Surface* target, SDL_Renderer* renderer);

    SDL_Window* window_;
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    // The offscreen picture's memory, which is the program's own.
    std::unique_ptr<void, void (*)(void*)> targetPixels_{nullptr, std::free};
    std::thread readying_;
};

}  // namespace engine
