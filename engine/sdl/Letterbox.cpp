/*
 * Takes the smaller of the two window-to-reference ratios as the one scale, centres the scaled
 * area, and maps points both ways through it, flipping y.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(int referenceWidth, int referenceHeight, int windowWidth, int windowHeight)
    : referenceHeight_(std::max(1, referenceHeight)) {
    float rw = static_cast<float>(std::max(1, referenceWidth));
    float rh = static_cast<float>(referenceHeight_);
    float ww = static_cast<float>(std::max(0, windowWidth));
    float wh = static_cast<float>(std::max(0, windowHeight));
    // A 100x200 reference in a 300x400 window gives min(3, 2) = 2: a 200x400 area at x = 50.
    scale_ = std::min(ww / rw, wh / rh);
    float w = rw * scale_, h = rh * scale_;
    viewport_ = {(ww - w) * 0.5f, (wh - h) * 0.5f, w, h};
}

Vector2 Letterbox::ToWindow(Vector2 reference) const {
    return {viewport_.x + reference.x * scale_, viewport_.y + (referenceHeight_ - reference.y) * scale_};
}

Vector2 Letterbox::ToReference(Vector2 window) const {
    // A window without width or height makes the scale 0, which must not divide.
    if (scale_ <= 0) return {};
    return {(window.x - viewport_.x) / scale_, referenceHeight_ - (window.y - viewport_.y) / scale_};
}

bool Letterbox::Covers(Vector2 window) const { return viewport_.Contains(window); }

}  // namespace engine
