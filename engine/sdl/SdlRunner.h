#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "engine/sdl/RenderList.h"
#include "engine/sdl/SdlInput.h"

union SDL_Event;

namespace engine {

class AudioBackend;
class DeferredDeviceBackend;
class Engine;
class Renderer;
class WallClock;
class Window;

struct RunOptions {
    // No window and no sound card; frames are stepped without waiting when a frame count is given.
    bool headless = false;
    // Stops after this many frames; 0 runs until the app quits or the window closes.
    int frames = 0;
    // Where the last drawn frame goes as a PNG; empty for none.
    std::filesystem::path screenshot;
    // The window's first size, and the size of a headless screenshot.
    int width = 1280;
    int height = 720;
};

// Runs an engine on SDL: opens the window (or, headless, an offscreen
// picture when a screenshot is wanted), opens the sound device once the
// first frame is shown (on a worker; sounds asked for before are kept) and
// holds the other work that frame does not need until then (AfterFirstFrame),
// feeds the input in before each frame after the first (which runs while
// the picture's pages are still being written), shows no start-up frame that ends
// by opening a scene (the next runs at once), draws a frame only when what it
// shows changed (collecting it only when the engine saw a change), waits
// while the engine has nothing due instead of ticking, and
// applies the app's run settings: the target frame rate, keeping the screen
// awake, and pause on leaving the foreground. Minimizing always pauses (the
// app is in the background); losing the focus pauses unless the app runs in
// the background; while paused and not running in the background no frames
// run. Closing the window quits.
class SdlRunner {
public:
    explicit SdlRunner(RunOptions options);
    // Closes the sound device (back to the null backend), the window and SDL.
    ~SdlRunner();
    SdlRunner(const SdlRunner&) = delete;
    SdlRunner& operator=(const SdlRunner&) = delete;

    // Opens what the options ask for and sets the display's refresh rate.
    // false when a window was asked for and none opens.
    bool Open();
    // Runs frames until the app quits, the window closes or the frame count is
    // reached, then writes the screenshot. Returns the process's exit code.
    int Run(Engine& engine);

    // Seconds from exec to the first frame shown, and to the first frame that takes a tap; none before them.
    std::optional<double> firstFrameSeconds() const { return firstFrame_; }
    std::optional<double> firstTapSeconds() const { return tapFrame_; }
    int drawnFrames() const { return drawnFrames_; }

    // Whether the app counts as in the background (and is paused).
    static bool InBackground(bool minimized, bool focused, bool runInBackground) {
        return minimized || (!focused && !runInBackground);
    }

private:
    bool BeforeFrame(Engine& engine);
    void HandleEvent(const SDL_Event& event, Engine& engine);
    void SetBackground(bool background, Engine& engine);
    void ApplySettings();
    void UpdateRefreshRate();
    void Render(Engine& engine);
    void DrawIfChanged(Engine& engine);
    void ShowFontProblem();
    void NoteFirstTap();
    void OpenAudio();
    int Finish();

    RunOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    // Paces the frames and waits while nothing is due; input or a queued action wakes it.
    std::unique_ptr<WallClock> clock_;
    std::uint32_t wakeEvent_ = 0;
    SdlInput input_;
    RenderList last_;
    bool drawn_ = false;
    bool fontProblemShown_ = false;
    bool redraw_ = true;
    bool background_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool closing_ = false;
    bool screenAwake_ = false;
    DeferredDeviceBackend* audio_ = nullptr;
    std::thread audioOpening_;
    std::unique_ptr<AudioBackend> openedDevice_;
    std::atomic<bool> audioReady_ = false;
    // Start-up frames not shown because a scene opened at their end; a chain of openings is cut off.
    static constexpr int kMaxHeldOpeningFrames = 3;
    int heldOpeningFrames_ = 0;
    bool frameHeld_ = false;
    // Frames begun: counted as each starts, on either path.
    int framesRun_ = 0;
    int drawnFrames_ = 0;
    std::optional<double> firstFrame_;
    std::optional<double> tapFrame_;
};

}  // namespace engine
