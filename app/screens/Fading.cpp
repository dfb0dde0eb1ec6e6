#include "app/screens/Fading.h"

#include "engine/core/Gui.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

using engine::Gui;

void Fading::Start() {
    fadeOutTexture_ = engine::Color(0, 0, 0, 1);
    screenRect_ = {0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    isBeginFade_ = true;
    alpha_ = 1;
    fadeDir_ = -1;
    fadeSpeed_ = fadeTime > 0 ? 1.0f / fadeTime : 0.0f;
}

float Fading::BeginFade(int direction) {
    isBeginFade_ = true;
    fadeDir_ = direction;
    alpha_ = direction <= 0 ? 1.0f : 0.0f;
    return fadeTime;
}

bool Fading::Idle() const { return !isBeginFade_ || fadeDir_ == 0 || alpha_ == (fadeDir_ > 0 ? 1.0f : 0.0f); }

void Fading::OnGUI() {
    if (!isBeginFade_) return;
    // A fade time of 0 or less completes the fade in its first frame.
    float step = fadeTime > 0 ? fadeSpeed_ * static_cast<float>(fadeDir_) * engine::Time::deltaTime()
                              : static_cast<float>(fadeDir_);
    alpha_ = engine::Clamp01(alpha_ + step);
    // The cover's colour and depth apply to its own drawing only; the GUI
    // drawing after it keeps the colour and depth it had.
    engine::Color previousColor = Gui::color;
    int previousDepth = Gui::depth;
    color_ = Gui::color;
    color_.a = alpha_;
    Gui::color = color_;
    Gui::depth = drawDepth;
    Gui::DrawTexture(screenRect_, fadeOutTexture_);
    Gui::color = previousColor;
    Gui::depth = previousDepth;
}
