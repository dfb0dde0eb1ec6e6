#include "engine/sdl/SdlRunner.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/DeferredDeviceBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/AfterFirstFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RealtimeDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/LaunchClock.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/Window.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

std::string Milliseconds(double seconds) { return std::to_string(static_cast<int>(seconds * 1000)) + " ms"; }

// Idle waits on SDL's event queue, so input ends them; a wake is an event of the runner's own.
class EventQueueClock final : public WallClock {
public:
    explicit EventQueueClock(Uint32 wakeEvent) : wakeEvent_(wakeEvent) {}

    void WaitUntil(double time) override {
        int ms = std::isinf(time) ? -1 : std::max(0, static_cast<int>(std::ceil((time - Now()) * 1000)));
        // Without an event to fill in, the event that ends the wait stays queued for the frame.
        SDL_WaitEventTimeout(nullptr, ms);
    }
    void Wake() override {
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }

private:
    Uint32 wakeEvent_;
};

}  // namespace
SdlRunner::SdlRunner(RunOptions options) : options_(std::move(options)) {}

SdlRunner::~SdlRunner() {
    // A runner that never showed a frame holds nothing back past its end.
    AfterFirstFrame::Release();
    renderer_.reset();
    window_.reset();
    if (audioOpening_.joinable()) audioOpening_.join();
    openedDevice_.reset();
    if (audio_) AudioBackend::Install(nullptr);
    SDL_Quit();
}

bool SdlRunner::Open() {
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) Log::Warning(std::string("SdlRunner: SDL did not start: ") + SDL_GetError());
    // The faces open on a worker while the window does.
    if (!options_.headless || !options_.screenshot.empty()) Fonts::OpenAhead();
    if (options_.headless) {
        if (!options_.screenshot.empty()) window_ = Window::Offscreen(options_.width, options_.height);
    } else {
        window_ = Window::Open(Application::productName(), options_.width, options_.height);
        if (!window_) return false;
        // The sound device opens once the first frame is shown; sounds asked for before are kept.
        auto audio = std::make_unique<DeferredDeviceBackend>();
        audio_ = audio.get();
        AudioBackend::Install(std::move(audio));
    }
    if (window_) {
        renderer_ = std::make_unique<Renderer>(*window_);
        window_->ReadyPixelsAhead();
    }
    // What the first frame does not need waits until it is shown.
    if (renderer_) AfterFirstFrame::Hold();
    if (window_ && !window_->offscreen()) {
        wakeEvent_ = SDL_RegisterEvents(1);
        clock_ = std::make_unique<EventQueueClock>(wakeEvent_);
    } else {
        clock_ = std::make_unique<WallClock>();
    }
    UpdateRefreshRate();
    return true;
}

int SdlRunner::Run(Engine& engine) {
    if (!clock_) clock_ = std::make_unique<WallClock>();
    int hook = engine.AddFrameHook(FramePhase::Render, [this, &engine] { Render(engine); });
    if (options_.headless && options_.frames > 0) {
        // Nothing waits on the wall clock without a window: frames are stepped at the target rate.
        while (framesRun_ < options_.frames && !engine.quitRequested()) {
            ++framesRun_;
            engine.Frame(1.0 / std::max(1, Application::targetFrameRate()));
        }
    } else {
        // A frame count counts frames: they keep coming while the screen is still, instead of waiting for input.
        if (options_.frames > 0) engine.KeepFramesUntil(std::numeric_limits<double>::infinity(), true);
        MainThreadQueue::SetWakeHook([clock = clock_.get()] { clock->Wake(); });
        RealtimeDriver(engine, clock_.get())
            .Run([] { return Application::targetFrameRate(); }, [this, &engine] { return BeforeFrame(engine); },
                 [this] { return std::exchange(frameHeld_, false); });
        MainThreadQueue::SetWakeHook(nullptr);
    }
    engine.RemoveFrameHook(hook);
    AfterFirstFrame::Release();
    return Finish();
}

bool SdlRunner::BeforeFrame(Engine& engine) {
    if (options_.frames > 0 && framesRun_ >= options_.frames) return false;
    // The first frame runs before any event is handled, while the picture's pages are still being written;
    // the window's first events (shown, exposed, focus) wait for the frame after it.
    if (framesRun_ == 0) {
        ++framesRun_;
        return true;
    }
    if (window_) window_->AwaitPixels();
    if (audioReady_ && audioOpening_.joinable()) {
        audioOpening_.join();
        audio_->Adopt(std::move(openedDevice_));
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, engine);
    // In the background without leave to run, no frames: wait for the window to come back.
    while (background_ && !Application::runInBackground() && !closing_ && !engine.quitRequested())
        if (SDL_WaitEventTimeout(&event, 500)) HandleEvent(event, engine);
    ApplySettings();
    if (window_ && !window_->offscreen()) input_.SyncTextInput(window_->sdlWindow(), renderer_->letterbox());
    ++framesRun_;
    return !closing_;
}

void SdlRunner::HandleEvent(const SDL_Event& event, Engine& engine) {
    if (wakeEvent_ && event.type == wakeEvent_) return;
    switch (event.type) {
        case SDL_QUIT:
            closing_ = true;
            engine.Quit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: minimized_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: minimized_ = false; break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw_ = true; return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    // Ends a mouse press whose release the window may now never hear.
                    if (renderer_) input_.Handle(event, renderer_->letterbox(), 0, 0, 0, 0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateRefreshRate(); break;
                default: break;
            }
            // Any change of the window's state or size may have spoilt what it shows.
            redraw_ = true;
            break;
        default:
            if (window_ && !window_->offscreen()) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
                input_.Handle(event, renderer_->letterbox(), ww, wh, window_->width(), window_->height());
            }
            return;
    }
    SetBackground(InBackground(minimized_, focused_, Application::runInBackground()), engine);
}

void SdlRunner::SetBackground(bool background, Engine& engine) {
    if (background == background_) return;
    background_ = background;
    Log::Info(background ? "SdlRunner: the app went to the background" : "SdlRunner: the app is back");
    engine.Pause(background);
}

void SdlRunner::ApplySettings() {
    bool awake = Application::sleepTimeout() == Application::kNeverSleep;
    if (!window_ || window_->offscreen() || awake == screenAwake_) return;
    screenAwake_ = awake;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlRunner::UpdateRefreshRate() {
    if (!window_ || window_->offscreen()) return;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_->sdlWindow());
    // SDL reports whole hertz; an unknown rate (0) keeps the last one.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        Display::SetRefreshRate({static_cast<std::uint32_t>(mode.refresh_rate), 1});
}

void SdlRunner::Render(Engine& engine) {
    // Nothing ran that could change the picture: not even the list is collected.
    if (!renderer_ || (drawn_ && !redraw_ && !engine.NeedsDrawing())) return;
    // A start-up frame that ends by opening a scene is not shown, and the next runs at once: the first
    // picture holds what start-up opens and takes its taps. The last frame of a counted run is shown.
    const bool lastFrame = options_.frames > 0 && framesRun_ >= options_.frames;
    if (!drawn_ && !lastFrame && engine.scenesQueued() && heldOpeningFrames_ < kMaxHeldOpeningFrames) {
        ++heldOpeningFrames_;
        frameHeld_ = true;
        return;
    }
    DrawIfChanged(engine);
    NoteFirstTap();
}

void SdlRunner::ShowFontProblem() {
    // Without a font the screen cannot say it: the window system's own dialog does, once.
    if (fontProblemShown_ || renderer_->fonts().problem().empty() || !window_ || window_->offscreen()) return;
    fontProblemShown_ = true;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zhuyin Garden", renderer_->fonts().problem().c_str(),
                             window_->sdlWindow());
}

void SdlRunner::DrawIfChanged(Engine& engine) {
    RenderList list = RenderList::Collect();
    if (drawn_ && !redraw_ && list.signature() == last_.signature()) return;
    if (!drawn_) window_->AwaitPixels();
    renderer_->Draw(list);
    window_->Present();
    ShowFontProblem();
    last_ = std::move(list);
    drawn_ = true;
    redraw_ = false;
    ++drawnFrames_;
    // What a component does while the engine counts it idle shows only here: the next frame looks again.
    engine.MarkChanged();
    if (!firstFrame_) {
        firstFrame_ = LaunchClock::SecondsSinceExec();
        Scene* scene = SceneManager::GetActiveScene();
        Log::Info("SdlRunner: first frame drawn " + Milliseconds(*firstFrame_) + " after exec: frame " +
                  std::to_string(Time::frameCount()) + ", scene '" + (scene ? scene->name() : "") + "'");
        OpenAudio();
        AfterFirstFrame::Release();
    }
}

void SdlRunner::NoteFirstTap() {
    if (tapFrame_ || !EventSystem::TakesTaps()) return;
    tapFrame_ = LaunchClock::SecondsSinceExec();
    Log::Info("SdlRunner: first frame that takes a tap " + Milliseconds(*tapFrame_) + " after exec: frame " +
              std::to_string(Time::frameCount()));
}

void SdlRunner::OpenAudio() {
    if (!audio_ || audioOpening_.joinable() || audio_->adopted()) return;
    // On a worker: a machine without a sound card takes a tenth of a second to say so.
    audioOpening_ = std::thread([this] {
        openedDevice_ = SdlMixerBackend::Open();
        // SDL keeps per-thread state (its error text) for a thread it did not make until told it ends.
        SDL_TLSCleanup();
        audioReady_ = true;
        clock_->Wake();
    });
}

int SdlRunner::Finish() {
    if (options_.screenshot.empty()) return 0;
    if (!renderer_ || !drawn_) {
        Log::Error("SdlRunner: no frame was drawn, so no screenshot is written");
        return 1;
    }
    // The last frame again, so the picture holds exactly it whatever the window did since.
    renderer_->Draw(last_);
    if (!window_->SaveScreenshot(options_.screenshot)) return 1;
    Log::Info("SdlRunner: screenshot written to " + options_.screenshot.string());
    return 0;
}

}  // namespace engine
