#include "engine/sdl/Window.h"

#include <SDL.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/sdl/ImageLibrary.h"

namespace engine {
namespace {

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

Window::Window(SDL_Window* window, SDL_Surface* target, SDL_Renderer* renderer)
    : window_(window), target_(target), renderer_(renderer) {}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The screen saver follows the system until the app asks to keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches arrive as touches only, mouse clicks as clicks only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(SdlError("Window: no display"));
        return nullptr;
    }
    // Without a display SDL falls back to a video that shows nothing; a window nobody sees (and
    // nobody can close) is refused unless that video was asked for by name.
    std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((video == "offscreen" || video == "dummy") && !(asked && video == asked)) {
        Log::Error("Window: no display (SDL fell back to its " + video + " video)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(SdlError("Window: cannot open a window"));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(SdlError("Window: no renderer"));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL turns text input on with the video; it stays off until an input field takes text.
    SDL_StopTextInput();
    Log::Info("Window: " + std::to_string(width) + "x" + std::to_string(height) + " on SDL's " + video + " video");
    return std::unique_ptr<Window>(new Window(window, nullptr, renderer));
}

std::unique_ptr<Window> Window::Offscreen(int width, int height) {
    // Memory of its own, which the system gives zeroed: SDL's own picture would be cleared page by page here.
    std::unique_ptr<void, void (*)(void*)> pixels{
        width > 0 && height > 0 ? std::calloc(static_cast<size_t>(width) * height, 4) : nullptr, std::free};
    SDL_Surface* target = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
    if (!target) {
        Log::Error(SdlError("Window: no offscreen picture"));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        Log::Error(SdlError("Window: no offscreen renderer"));
        SDL_FreeSurface(target);
        return nullptr;
    }
    auto window = std::unique_ptr<Window>(new Window(nullptr, target, renderer));
    window->targetPixels_ = std::move(pixels);
    return window;
}

Window::~Window() {
    AwaitPixels();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Surface* Window::Pixels() const {
    SDL_RenderFlush(renderer_);
    return window_ ? SDL_GetWindowSurface(window_) : target_;
}

void Window::ReadyPixelsAhead() {
    SDL_Surface* pixels = window_ ? SDL_GetWindowSurface(window_) : target_;
    if (!pixels || readying_.joinable()) return;
    auto* bytes = static_cast<unsigned char*>(pixels->pixels);
    size_t size = static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Nothing is drawn yet, and the first frame clears what these writes leave.
    readying_ = std::thread([bytes, size, page] {
        for (size_t at = 0; at < size; at += page) bytes[at] = 0;
    });
}

void Window::AwaitPixels() {
    if (readying_.joinable()) readying_.join();
}

void Window::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

SDL_Surface* Window::Capture() const {
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::Error(SdlError("Window: no picture for a capture"));
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        Log::Error(SdlError("Window: cannot read the drawn pixels"));
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
    SDL_Surface* shot = Capture();
    if (!shot) return false;
    // Frames are opaque: the file keeps colour only.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(shot);
    if (!rgb) {
        Log::Error(SdlError("Window: cannot convert a capture"));
        return false;
    }
    shot = rgb;
    const ImageLibrary* image = ImageLibrary::Get();
    bool saved = image && image->SavePNG(shot, file.c_str()) == 0;
    if (!saved) Log::Error("Window: cannot write " + file.string() + (image ? ": " + std::string(SDL_GetError()) : ""));
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace engine
