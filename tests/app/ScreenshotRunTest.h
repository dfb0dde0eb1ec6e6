#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/ListeningTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

namespace apptest {

// A listening mini-game G played through the host and drawn offscreen at the
// reference size. With ZG_SCREENSHOT_DIR set, each shot moment is also written
// there as "<code>_<moment>.png" to look at.
template <class G>
class ScreenshotRunTest : public ListeningRunTest<G> {
protected:
    void Shoot(const std::string& moment) {
        picture.Draw();
        const std::string code = G::kScene.substr(G::kScene.find('_') + 1);
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / (code + "_" + moment + ".png"));
    }
    // The drawn colour at a point of the screen (from its lower left, as the harness gives points).
    engine::sdltest::Rgb At(engine::Vector2 point) {
        return picture.At(static_cast<int>(point.x), 1080 - 1 - static_cast<int>(point.y));
    }

    engine::sdltest::OffscreenPicture picture{1920, 1080};
};

}  // namespace apptest
