#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A screen scene's black cover, drawn in the GUI pass over everything else.
// Every scene starts black and fades in; BeginFade(1) fades it out again.
// The cover keeps being drawn after a fade ends (clear after a fade in, black
// after a fade out).
class Fading : public engine::Component {
public:
    ZG_CLONEABLE(Fading)

    // Length of a fade in seconds; the scene may set another before the object starts.
    float fadeTime = 1.0f;
    // GUI depth; lower draws in front, so the cover hides the other GUI drawing.
    int drawDepth = -1000;

    // Starts a fade: 1 fades out (the cover from clear to black), 0 or less
    // sets the cover black and, for -1, fades in. Returns fadeTime.
    float BeginFade(int direction);

    float alpha() const { return alpha_; }
    int fadeDir() const { return fadeDir_; }
    bool isBeginFade() const { return isBeginFade_; }

    void Start() override;
    void OnGUI() override;
    // The cover stays as it is once a fade has reached its end.
    bool Idle() const override;

private:
    float fadeSpeed_ = 1.0f;
    float alpha_ = 0;
    int fadeDir_ = -1;
    engine::Color fadeOutTexture_ = engine::Color::Black();
    engine::Color color_;
    engine::Rect screenRect_;
    bool isBeginFade_ = false;
};
