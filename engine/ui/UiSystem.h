#pragma once

namespace engine {

// The UI's per-frame work on the running engine, installed on first use:
// the input pass in the input phase, and after the animations (animation
// phase) the fitting of root canvases to the screen and the layout pass.
class UiSystem {
public:
    static void Ensure();
    // Fits the canvases and runs the layout groups whose layout changed.
    static void LayoutPass();
};

}  // namespace engine
