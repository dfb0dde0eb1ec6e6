#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Canvas;

// Base of what a canvas draws (images, texts). The drawn colour is the
// colour times the tint that cross-fades (button transitions) times the
// alpha of the canvas groups above.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the event system's hit test considers this graphic.
    bool raycastTarget = true;

    // Fades the tint to target over duration seconds (at once when 0), in
    // unscaled time when ignoreTimeScale; without useAlpha the tint's alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The tint now, along its fade.
    Color tint() const;

    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // A custom hit test for a screen point, after the rectangle test passed;
    // eventCamera is the canvas's camera, none for a screen-space canvas.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const { return true; }
    // Whether the graphic draws anything (a hit area without a picture does not).
    virtual bool drawsContent() const { return true; }

private:
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
};

}  // namespace engine
