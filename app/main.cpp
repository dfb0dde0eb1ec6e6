// The game: opens the window (or runs headless), then runs the scenes from the first one.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/game/DirectStart.h"
#include "app/scenes/AppScenes.h"
#include "app/utils/Define.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kUsage =
    "usage: zhuyin-garden [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--game CODE] [--help]\n"
    "  --headless         no window and no sound card\n"
    "  --frames N         quit after N frames\n"
    "  --screenshot FILE  write the last frame to FILE as PNG (headless too)\n"
    "  --data-dir DIR     keep the app's data (settings, downloads) in DIR\n"
    "  --game CODE        play one mini-game (T01 ...) alone, on the first question entry of that\n"
    "                     code in the stored or built-in content\n";

struct Arguments {
    engine::RunOptions run;
    std::string dataDir;
    std::string game;
    bool help = false;
};

// Ends the network client's worker (joining it) on the way out of main: the exit handlers free OpenSSL's
// state, which a worker still starting libcurl or in a transfer would use after it is gone.
struct NetworkStopsBeforeExit {
    ~NetworkStopsBeforeExit() { engine::HttpClient::SetCurrent(nullptr); }
};

// false (with the reason on standard error) for arguments that make no sense.
bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            out.help = true;
            return true;
        }
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return !v.empty();
        };
        std::string_view v;
        if (arg == "--headless") {
            out.run.headless = true;
        } else if (arg == "--frames") {
            int n = 0;
            if (!value(v) || std::from_chars(v.data(), v.data() + v.size(), n).ptr != v.data() + v.size() || n < 1) {
                std::fprintf(stderr, "--frames takes a whole number above 0\n");
                return false;
            }
            out.run.frames = n;
        } else if (arg == "--screenshot") {
            if (!value(v)) {
                std::fprintf(stderr, "--screenshot takes a file name\n");
                return false;
            }
            out.run.screenshot = std::string(v);
        } else if (arg == "--data-dir") {
            if (!value(v)) {
                std::fprintf(stderr, "--data-dir takes a folder\n");
                return false;
            }
            out.dataDir = std::string(v);
        } else if (arg == "--game") {
            if (!value(v)) {
                std::fprintf(stderr, "--game takes a mini-game code\n");
                return false;
            }
            out.game = std::string(v);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.dataDir.empty()) engine::DataFolder::SetOverride(args.dataDir);
    NetworkStopsBeforeExit networkStops;
    // Opened on a worker while the window opens; the first scene reads it.
    engine::SettingsStore::OpenCurrentAhead();

    engine::SdlRunner runner(args.run);
    if (!runner.Open()) {
        engine::Log::Error("No window could be opened; --headless runs without a display");
        return 1;
    }
    int code = 0;
    {
        engine::Engine engine;
        AppScenes::RegisterAll();
        std::string first = Define::SCENE_MAIN;
        if (!args.game.empty()) {
            std::string error;
            first = DirectStart::Prepare(args.game, error);
            if (first.empty()) {
                std::fprintf(stderr, "--game %s: %s\n", args.game.c_str(), error.c_str());
                engine.Quit();
                return 2;
            }
        }
        engine::SceneManager::LoadSceneAsync(first);
        // Built now, so the first frame drawn already shows it.
        engine.LoadQueuedScenes();
        code = runner.Run(engine);
        if (!engine.quitRequested()) engine.Quit();
    }
    return code;
}
