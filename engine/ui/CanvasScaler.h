#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales a root canvas so that a layout made for the reference resolution
// fills the screen: the scale blends the width and height ratios (in log
// space) by matchWidthOrHeight, 0 matching the width and 1 the height.
class CanvasScaler : public Component {
public:
    ZG_CLONEABLE(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    // The scale in ConstantPixelSize mode.
    float scaleFactor = 1;

    // Sets the canvas's scale factor for the current screen and fits the canvas.
    void Apply();
    void OnEnable() override { Apply(); }
};

}  // namespace engine
