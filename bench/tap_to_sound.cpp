// The time from a tap to its sound starting. The game's own loop (window,
// input, frames, the deferred sound device) runs in this process on T01,
// whose right card answers with the "right" sound at once. While a question
// waits for its answer, a tapper thread waits a random while (so taps fall
// at every point of the frame and the audio buffer), then pushes the touch's
// press and release into SDL's event queue, as the system hands a tap in.
// The mixer's post-mix hook runs in the audio callback after each buffer is
// mixed; the first buffer in which a channel that was silent sounds is the
// one that first mixed the tap's sound. Headless by default: SDL's offscreen
// video driver and its dummy audio driver, which calls back once a buffer's
// time as a device does (--device keeps the system's sound device, --window
// its display).
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game/DirectStart.h"
#include "app/game/Game.h"
#include "app/game/minigames/listening/Game_T01.h"
#include "app/scenes/AppScenes.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"

namespace {

constexpr const char* kGame = "T01";
constexpr int kWidth = 1280, kHeight = 720;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the main thread, the tapper and the audio callback share.
struct Probe {
    // Set by the main thread while a question waits: where its right card is (0..1 of the window).
    std::atomic<bool> armed{false};
    std::atomic<float> x{0}, y{0};
    // Set by the tapper when it pushed a tap, cleared when its sound was mixed or a second passed without it.
    std::atomic<bool> inFlight{false};
    std::atomic<double> tappedAt{0};
    // Seconds from the tap to its sound, for the main thread to keep once the game took the answer; below 0 none.
    std::atomic<double> heard{-1};
    // When a silent channel last began to sound.
    std::atomic<double> lastStart{0};
    // The channels sounding after the last buffer (the audio thread's own).
    std::vector<bool> sounding;
    std::atomic<bool> done{false};
};

Probe probe;

void AfterMix(void*, Uint8*, int) {
    double now = Now();
    int channels = Mix_AllocateChannels(-1);
    if (static_cast<int>(probe.sounding.size()) != channels) probe.sounding.assign(static_cast<size_t>(channels), false);
    bool started = false;
    for (int ch = 0; ch < channels; ++ch) {
        bool on = Mix_Playing(ch) != 0;
        started = started || (on && !probe.sounding[static_cast<size_t>(ch)]);
        probe.sounding[static_cast<size_t>(ch)] = on;
    }
    if (!started) return;
    probe.lastStart = now;
    if (probe.inFlight.exchange(false)) probe.heard = now - probe.tappedAt;
}

void PushFinger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    SDL_PushEvent(&event);
}

// Taps the armed card after a random wait.
void Tapper(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> waitMs(150, 450);
    while (!probe.done) {
        if (!probe.armed || probe.inFlight) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        if (!probe.armed.exchange(false) || probe.done) continue;
        probe.tappedAt = Now();
        probe.inFlight = true;
        PushFinger(SDL_FINGERDOWN, probe.x, probe.y);
        PushFinger(SDL_FINGERUP, probe.x, probe.y);
    }
}

// T01 while its question waits for the answer; none otherwise.
Game_T01* WaitingGame() {
    auto* game = Game::self ? dynamic_cast<Game_T01*>(Game::self->currentGame.Get()) : nullptr;
    if (!game || game->optionList.empty() || !game->eventSystem || !game->eventSystem->enabled()) return nullptr;
    return game;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

int Usage() {
    std::fprintf(stderr, "usage: bench_tap_to_sound [--taps N] [--seed S] [--json FILE] [--window] [--device]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int taps = 40;
    unsigned seed = 28;
    std::string json;
    bool window = false, device = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--taps") taps = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--seed") seed = static_cast<unsigned>(std::atoi(next().c_str()));
        else if (arg == "--json") json = next();
        else if (arg == "--window") window = true;
        else if (arg == "--device") device = true;
        else return Usage();
    }
    if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!device) setenv("SDL_AUDIODRIVER", "dummy", 1);
    char folder[] = "/tmp/zg-tap-to-sound-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    engine::DataFolder::SetOverride(folder);

    int code = 0;
    bool hooked = false;
    int frequency = 0;
    std::vector<double> latencies, toFrame;  // seconds
    int missed = 0;
    {
        engine::RunOptions options;
        options.width = kWidth;
        options.height = kHeight;
        engine::SdlRunner runner(options);
        if (!runner.Open()) return 1;
        engine::Engine engine;
        AppScenes::RegisterAll();
        auto start = [] {
            std::string error;
            std::string scene = DirectStart::Prepare(kGame, error);
            if (scene.empty()) std::fprintf(stderr, "bench_tap_to_sound: %s\n", error.c_str());
            else engine::SceneManager::LoadSceneAsync(scene);
            return !scene.empty();
        };
        if (!start()) return 1;
        engine.LoadQueuedScenes();

        // The question last tapped (the run and its question), so each question is tapped once.
        std::pair<Game_T01*, int> tapped{nullptr, -1};
        int rightBefore = 0;
        // Seconds from the tap to the end of the frame that took it as the answer; below 0 before.
        double answeredAt = -1;
        double lastTap = Now();
        const engine::Letterbox box(engine::Renderer::kReferenceWidth, engine::Renderer::kReferenceHeight, kWidth,
                                    kHeight);
        engine.AddFrameHook(engine::FramePhase::Render, [&] {
            int channels = 0;
            Uint16 format = 0;
            if (!hooked && Mix_QuerySpec(&frequency, &format, &channels)) {
                Mix_SetPostMix(AfterMix, nullptr);
                hooked = true;
            }
            if (!hooked) return;
            // A sound heard counts when the game took the tap as the right answer; else the question is tapped again.
            const int right = Game::self ? Game::self->rightCount : 0;
            if (right > rightBefore && answeredAt < 0) answeredAt = Now() - probe.tappedAt;
            if (double heard = probe.heard.exchange(-1); heard >= 0) {
                if (right > rightBefore && answeredAt >= 0) {
                    latencies.push_back(heard);
                    toFrame.push_back(answeredAt);
                } else {
                    ++missed;
                    tapped = {nullptr, -1};
                }
            } else if (probe.inFlight && Now() - probe.tappedAt > 1 && probe.inFlight.exchange(false)) {
                ++missed;
                tapped = {nullptr, -1};
            }
            if (static_cast<int>(latencies.size()) >= taps) engine.Quit();
            Game_T01* game = WaitingGame();
            engine::GameObject* card =
                game ? engine::GameObject::Find("Canvas_Game/Panel_Answer/Card_" + std::to_string(game->answerIndex))
                     : nullptr;
            // Armed while the question waits, once nothing has begun to sound for a while (its word has).
            if (!card || Now() - probe.lastStart < 0.3) {
                // Disarmed before its tap: the question is still to be tapped.
                if (probe.armed.exchange(false)) tapped = {nullptr, -1};
            } else if (!probe.armed && !probe.inFlight && tapped != std::pair{game, game->currentQuestionIndex}) {
                tapped = {game, game->currentQuestionIndex};
                rightBefore = right;
                answeredAt = -1;
                lastTap = Now();
                engine::Vector2 at = box.ToWindow(engine::RectUtility::ScreenCenter(card->transform()));
                probe.x = at.x / kWidth;
                probe.y = at.y / kHeight;
                probe.armed = true;
            }
            // A run that has ended starts again.
            if (Now() - lastTap > 8) {
                lastTap = Now();
                start();
            }
        });
        std::thread tapper(Tapper, seed);
        code = runner.Run(engine);
        probe.done = true;
        tapper.join();
        if (hooked) Mix_SetPostMix(nullptr, nullptr);
        if (!engine.quitRequested()) engine.Quit();
    }
    if (!hooked) {
        std::fprintf(stderr, "bench_tap_to_sound: the sound device never opened\n");
        return 1;
    }
    std::filesystem::remove_all(folder);

    const double buffer = frequency > 0 ? 1000.0 * engine::SdlMixerBackend::kBufferFrames / frequency : -1;
    std::vector<double> ms, frameMs;
    for (double s : latencies) ms.push_back(s * 1000);
    for (double s : toFrame) frameMs.push_back(s * 1000);
    std::printf("tap to its sound first mixed (%s, %zu taps, %d not taken): median %.2f ms, 90th percentile %.2f ms, "
                "max %.2f ms; of it, the tap to the frame that took it: median %.2f ms; one buffer of %d frames is "
                "%.2f ms\n",
                device ? "sound device" : "dummy audio driver", ms.size(), missed, Percentile(ms, 0.5),
                Percentile(ms, 0.9), Percentile(ms, 1), Percentile(frameMs, 0.5), engine::SdlMixerBackend::kBufferFrames,
                buffer);
    if (!json.empty()) {
        if (FILE* out = std::fopen(json.c_str(), "w")) {
            std::fprintf(out,
                         "{\"game\": \"%s\", \"taps\": %zu, \"missed\": %d, \"median_ms\": %.3f, \"p90_ms\": %.3f, "
                         "\"max_ms\": %.3f, \"to_frame_median_ms\": %.3f, \"buffer_ms\": %.3f}\n",
                         kGame, ms.size(), missed, Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 1),
                         Percentile(frameMs, 0.5), buffer);
            std::fclose(out);
        }
    }
    return ms.empty() ? 1 : code;
}
