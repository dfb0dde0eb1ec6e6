/*
 * Works out a graphic's tint on demand from the endpoints, start time and clock of its latest
 * fade, so no per-frame update is needed. A new fade starts from the tint of that moment, which
 * lets it take over a half-finished one without a jump.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

Color Graphic::tint() const {
    // Also keeps the division below from dividing by zero.
    if (fadeDuration_ <= 0) return fadeTo_;
    float t = Clamp01(static_cast<float>((Now(fadeUnscaled_) - fadeStart_) / fadeDuration_));
    return Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Sampled before the fields change, since tint() still needs the old fade's clock and
    // endpoints.
    Color from = tint();
    if (!useAlpha) target.a = from.a;
    fadeFrom_ = from;
    fadeTo_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration;
    // The tint follows the clock until the fade ends: frames are drawn until then.
    if (Engine* engine = Engine::Current()) engine->KeepFramesUntil(fadeStart_ + duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

}  // namespace engine
