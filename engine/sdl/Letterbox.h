#pragma once
#include "engine/core/Math.h"

namespace engine {

// Fits the reference layout (a fixed logical screen) into a window of any
// size, keeping its aspect: the largest centred rectangle, with bars on the
// two sides that are left over. Reference points are in the engine's screen
// space (pixels of the reference size, y up from the bottom); window points
// are SDL's (pixels, y down from the top).
class Letterbox {
public:
    Letterbox(int referenceWidth, int referenceHeight, int windowWidth, int windowHeight);

    // Window pixels per reference pixel.
    float scale() const { return scale_; }
    // The drawn area in window pixels (x, y from the top left).
    Rect viewport() const { return viewport_; }

    Vector2 ToWindow(Vector2 reference) const;
    Vector2 ToReference(Vector2 window) const;
    // Whether a window point lies on the drawn area rather than on a bar.
    bool Covers(Vector2 window) const;

private:
    int referenceHeight_;
    float scale_;
    Rect viewport_;
};

}  // namespace engine
