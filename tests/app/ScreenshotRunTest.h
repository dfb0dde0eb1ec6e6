#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/Harness.h"
#include "tests/app/ListeningTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

namespace apptest {

// Draws the engine's frame into the picture. With ZG_SCREENSHOT_DIR set, it is
// also written there as "<code>_<moment>.png" to look at.
inline void ShootPicture(engine::sdltest::OffscreenPicture& picture, const std::string& code,
                         const std::string& moment) {
    picture.Draw();
    if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
        picture.window().SaveScreenshot(std::filesystem::path(dir) / (code + "_" + moment + ".png"));
}

// The picture point of an object's centre (the picture is the reference size, y down).
inline engine::Vector2 PicturePointOf(engine::testing::Harness& h, const std::string& path) {
    auto point = h.ScreenPointOf(path);
    EXPECT_TRUE(point) << path;
    return point ? engine::Vector2{point->x, 1080 - 1 - point->y} : engine::Vector2{};
}

// Expects a picture point at least `margin` inside the reference-size picture.
inline void ExpectOnScreen(engine::Vector2 point, float margin, const std::string& what) {
    EXPECT_GT(point.x, margin) << what;
    EXPECT_LT(point.x, 1920 - margin) << what;
    EXPECT_GT(point.y, margin) << what;
    EXPECT_LT(point.y, 1080 - margin) << what;
}

// A listening mini-game G played through the host and drawn offscreen at the
// reference size. With ZG_SCREENSHOT_DIR set, each shot moment is also written
// there as "<code>_<moment>.png" to look at.
template <class G>
class ScreenshotRunTest : public ListeningRunTest<G> {
protected:
    void Shoot(const std::string& moment) {
        ShootPicture(picture, G::kScene.substr(G::kScene.find('_') + 1), moment);
    }
    // The drawn colour at a point of the screen (from its lower left, as the harness gives points).
    engine::sdltest::Rgb At(engine::Vector2 point) {
        return picture.At(static_cast<int>(point.x), 1080 - 1 - static_cast<int>(point.y));
    }

    engine::sdltest::OffscreenPicture picture{1920, 1080};
};

}  // namespace apptest
