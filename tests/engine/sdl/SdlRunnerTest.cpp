#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "SdlTestScene.h"
#include "engine/core/AfterFirstFrame.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace engine::sdltest;
using engine::testing::Harness;

namespace {

// The colour (0xRRGGBB) in the middle of a written screenshot; 0xFF000000 when it cannot be read.
Uint32 MiddleColour(const std::filesystem::path& shot) {
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (!loaded) return 0xFF000000u;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    Uint32 middle = static_cast<const Uint32*>(picture->pixels)[picture->h / 2 * (picture->pitch / 4) + picture->w / 2];
    SDL_FreeSurface(picture);
    return middle & 0xFFFFFF;
}

// A headless run of so many frames that writes its last drawn one, small.
RunOptions HeadlessShot(const std::filesystem::path& shot, int frames) {
    RunOptions options;
    options.headless = true;
    options.frames = frames;
    options.screenshot = shot;
    options.width = 320;
    options.height = 180;
    return options;
}

// A small window running so many frames (0: until it quits).
RunOptions SmallWindow(int frames) {
    RunOptions options;
    options.frames = frames;
    options.width = 320;
    options.height = 180;
    return options;
}

// A window without a display while it lives: SDL's offscreen video, and its dummy audio for the sound device.
struct OffscreenVideo {
    OffscreenVideo() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~OffscreenVideo() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST(SdlRunner, HeadlessRunsTheFramesAndWritesTheLastOneWithoutADisplay) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakePanel("Panel", canvas->transform(), {1920, 1080}, {}, {1, 0, 0, 1});
    int frames = 0;
    struct Counter : Component {
        int* frames;
        Image* panel;
        void Update() override {
            // Blue from the fifth frame on; nothing changes after it.
            if (++*frames == 5) panel->color = {0, 0, 1, 1};
        }
    };
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    counter->frames = &frames;
    counter->panel = panel;

    std::filesystem::path shot = h.store().folder() / "shot.png";
    RunOptions options = HeadlessShot(shot, 12);
    int code = 0;
    int drawn = 0;
    {
        SdlRunner runner(options);
        ASSERT_TRUE(runner.Open());
        code = runner.Run(h.engine());
        drawn = runner.drawnFrames();
        EXPECT_TRUE(runner.firstFrameSeconds().has_value());
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(h.engine().clock().frameCount, 12);
    // Drawn when it first showed and when it turned blue; the frames between showed nothing new.
    EXPECT_EQ(drawn, 2);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 320);
    EXPECT_EQ(loaded->h, 180);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(MiddleColour(shot), 0x0000FFu);
}

TEST(SdlRunner, HeadlessFramesStepAtTheTargetFrameRateAndStopWhenTheAppQuits) {
    Harness h;
    Application::SetTargetFrameRate(30);
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 4) Application::Quit();
        }
    };
    GameObject::Create("Quitter")->AddComponent<Quitter>();
    RunOptions options;
    options.headless = true;
    options.frames = 100;
    SdlRunner runner(options);
    ASSERT_TRUE(runner.Open());
    EXPECT_EQ(runner.Run(h.engine()), 0);
    EXPECT_EQ(h.engine().clock().frameCount, 4);
    EXPECT_NEAR(h.engine().clock().time, 4.0 / 30, 1e-9);
    EXPECT_EQ(runner.drawnFrames(), 0);  // no screenshot wanted: nothing to draw on
}

// In a window frames follow the wall clock and a still screen waits for input; a frame count still ends the run.
TEST(SdlRunner, AWindowsFrameCountEndsTheRunOnAStillScreen) {
    Harness h;
    MakePanel("Panel", MakeCanvas("Canvas")->transform(), {1920, 1080}, {}, {1, 0, 0, 1});
    OffscreenVideo video;
    {
        SdlRunner runner(SmallWindow(6));
        ASSERT_TRUE(runner.Open());
        EXPECT_EQ(runner.Run(h.engine()), 0);
    }
    EXPECT_EQ(h.engine().clock().frameCount, 6);
}

// The first frame runs before the window's events are handled: a quit already waiting ends the run after it.
TEST(SdlRunner, TheFirstFrameRunsBeforeAnyEventIsHandled) {
    Harness h;
    MakePanel("Panel", MakeCanvas("Canvas")->transform(), {1920, 1080}, {}, {1, 0, 0, 1});
    OffscreenVideo video;
    {
        SdlRunner runner(SmallWindow(0));
        ASSERT_TRUE(runner.Open());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_EQ(runner.Run(h.engine()), 0);
        EXPECT_EQ(runner.drawnFrames(), 1);
    }
    EXPECT_EQ(h.engine().clock().frameCount, 1);
}

TEST(SdlRunner, AScreenshotThatCannotBeWrittenFailsTheRun) {
    Harness h;
    RunOptions options;
    options.headless = true;
    options.frames = 1;
    options.screenshot = "/nonexistent-folder/shot.png";
    SdlRunner runner(options);
    ASSERT_TRUE(runner.Open());
    EXPECT_EQ(runner.Run(h.engine()), 1);
    EXPECT_EQ(h.CountLogged(LogType::Error, "shot.png"), 1);
}

struct BackgroundCase {
    bool minimized, focused, runInBackground, paused;
};

class Background : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(Background, MinimizingPausesAndLosingFocusPausesUnlessTheAppRunsInTheBackground) {
    const BackgroundCase& c = GetParam();
    EXPECT_EQ(SdlRunner::InBackground(c.minimized, c.focused, c.runInBackground), c.paused);
}

INSTANTIATE_TEST_SUITE_P(States, Background,
                         ::testing::Values(BackgroundCase{false, true, false, false},
                                           BackgroundCase{false, false, false, true},
                                           BackgroundCase{false, false, true, false},
                                           BackgroundCase{true, true, true, true},
                                           BackgroundCase{true, false, false, true}));

// A still screen is drawn once; a change a routine makes after quiet frames is drawn in its frame.
TEST(SdlRunner, AStillScreenIsDrawnOnceAndARoutinesChangeIsDrawn) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakePanel("Panel", canvas->transform(), {1920, 1080}, {}, {1, 0, 0, 1});
    struct Painter : Component {
        Image* panel = nullptr;
        Routine TurnBlue() {
            co_await Seconds{0.1};
            panel->color = {0, 0, 1, 1};
        }
    };
    auto* painter = GameObject::Create("Painter")->AddComponent<Painter>();
    painter->panel = panel;
    painter->StartRoutine(painter->TurnBlue());

    std::filesystem::path shot = h.store().folder() / "still.png";
    RunOptions options = HeadlessShot(shot, 30);
    SdlRunner runner(options);
    ASSERT_TRUE(runner.Open());
    EXPECT_EQ(runner.Run(h.engine()), 0);
    EXPECT_EQ(runner.drawnFrames(), 2);
    EXPECT_EQ(MiddleColour(shot), 0x0000FFu);
}

// The home screen opens the sign-in page in its first frame: that frame is not shown, so the first picture
// already holds the page, and no picture of the screen without it comes first. The last frame of a counted
// run is shown all the same, so that a screenshot after one frame has a picture.
TEST(SdlRunner, AStartUpFrameThatOpensASceneIsNotShownUnlessTheRunEndsWithIt) {
    struct Case {
        int frames;
        Uint32 shown;
    };
    for (Case c : {Case{4, 0x0000FFu}, Case{1, 0xFF0000u}}) {
        SCOPED_TRACE(c.frames);
        Harness h;
        MakePanel("Panel", MakeCanvas("Canvas")->transform(), {1920, 1080}, {}, {1, 0, 0, 1});
        SceneManager::Register("Opened", [](Scene&) {
            MakePanel("Cover", MakeCanvas("Opened", 1)->transform(), {1920, 1080}, {}, {0, 0, 1, 1});
        });
        struct Opener : Component {
            void Start() override { SceneManager::LoadSceneAsync("Opened", LoadSceneMode::Additive); }
        };
        GameObject::Create("Opener")->AddComponent<Opener>();

        std::filesystem::path shot = h.store().folder() / "opened.png";
        SdlRunner runner(HeadlessShot(shot, c.frames));
        ASSERT_TRUE(runner.Open());
        EXPECT_EQ(runner.Run(h.engine()), 0);
        SceneManager::Unregister("Opened");
        // Of four, frame 1 is held back, frame 2 shows both scenes and nothing changes after.
        EXPECT_EQ(runner.drawnFrames(), 1);
        EXPECT_EQ(MiddleColour(shot), c.shown);
    }
}

// Work the first frame does not need waits until that frame is drawn, and runs before the next one.
TEST(SdlRunner, WorkHeldBackForTheFirstFrameRunsOnceItIsDrawn) {
    Harness h;
    MakePanel("Panel", MakeCanvas("Canvas")->transform(), {1920, 1080}, {}, {1, 0, 0, 1});
    int ranInFrame = 0;
    struct Watcher : Component {
        int* ranInFrame;
        std::vector<int> seen;
        void Update() override { seen.push_back(*ranInFrame); }
    };
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->ranInFrame = &ranInFrame;

    SdlRunner runner(HeadlessShot(h.store().folder() / "held.png", 3));
    ASSERT_TRUE(runner.Open());
    AfterFirstFrame::Run([&] { ranInFrame = Time::frameCount(); });
    EXPECT_EQ(ranInFrame, 0);
    EXPECT_EQ(runner.Run(h.engine()), 0);
    // Frame 1 updated before it ran; it ran as frame 1 was drawn.
    EXPECT_EQ(ranInFrame, 1);
    EXPECT_EQ(watcher->seen, (std::vector<int>{0, 1, 1}));
}

TEST(SdlRunner, WithoutAFrameToDrawWorkIsNotHeldBack) {
    Harness h;
    RunOptions options;
    options.headless = true;
    options.frames = 1;
    SdlRunner runner(options);
    ASSERT_TRUE(runner.Open());
    bool ran = false;
    AfterFirstFrame::Run([&] { ran = true; });
    EXPECT_TRUE(ran);
}
