/*
 * Works out a canvas's scale from the screen size and has the canvas lay itself out again with it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
        Screen::width > 0 && Screen::height > 0) {
        // In log space, double and half cancel out. A 3840x1080 screen over 1920x1080 gives 1 and
        // 0; matching at 0.5 yields 2^0.5, about 1.41.
        float logWidth = std::log2(Screen::width / referenceResolution.x);
        float logHeight = std::log2(Screen::height / referenceResolution.y);
        factor = std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
    }
    canvas->scaleFactor = factor > 0 ? factor : 1;
    // Must follow the assignment, as the layout reads the new factor.
    canvas->ApplyScreenLayout();
}

}  // namespace engine
