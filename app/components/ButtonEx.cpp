/*
 * Replaces a button's colour tint with one that fades the images of its whole object tree to a
 * single colour, leaving other transitions to the base class.
 */
#include "app/components/ButtonEx.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void ButtonEx::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) {
        Button::DoStateTransition(state, instant);
        return;
    }
    engine::Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
        // Selected shares the normal colour, so a button that stays selected carries no extra
        // tint.
        case SelectionState::Normal:
        case SelectionState::Selected: break;
    }
    if (!gameObject()->activeInHierarchy()) return;
    float m = colors.colorMultiplier;
    // The multiplier scales alpha as well: with 2, an alpha of 0.4 becomes 0.8.
    engine::Color target{tint.r * m, tint.g * m, tint.b * m, tint.a * m};
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>())
        image->CrossFadeColor(target, instant ? 0 : colors.fadeDuration, true, true);
}
