#pragma once

namespace engine {

// The drawable size in pixels; the window sets it, headless runs keep the reference size.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
};

}  // namespace engine
