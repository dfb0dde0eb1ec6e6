/*
 * Turns pointer, selection and interactability input into one visual state and shows it on a
 * target graphic. The event handlers set private flags, currentSelectionState ranks them, and
 * RefreshState passes the result to DoStateTransition only when it differs from the state last
 * shown. Update, in the header, runs the same check, so a change to interactable or to a canvas
 * group above shows without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

bool Selectable::IsInteractable() const { return interactable && GroupState::Of(gameObject()).interactable; }

// The order of the tests is the priority: a control that is both pressed and selected shows
// Pressed, and a disabled one shows Disabled whatever its other flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnEnable() {
    // Forgetting the shown state makes RefreshState apply the current one even if it equals
    // shownState_, here without a fade.
    stateShown_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    stateShown_ = false;
    // Called directly rather than through RefreshState, so stateShown_ stays false and the next
    // enable shows its state afresh.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::RefreshState(bool instant) {
    SelectionState state = currentSelectionState();
    if (stateShown_ && state == shownState_) return;
    stateShown_ = true;
    shownState_ = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = target();
    if (!graphic) return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
            case SelectionState::Normal: c = colors.normalColor; break;
            case SelectionState::Highlighted: c = colors.highlightedColor; break;
            case SelectionState::Pressed: c = colors.pressedColor; break;
            case SelectionState::Selected: c = colors.selectedColor; break;
            case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        // The multiplier scales alpha as well: with 2, the default disabled colour (0.78, 0.78,
        // 0.78, 0.5) becomes (1.56, 1.56, 1.56, 1).
        float m = colors.colorMultiplier;
        graphic->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) return;
        // The image's own sprite must be kept before the assignment below replaces it, or there
        // would be nothing to return to.
        if (!normalSprite_) normalSprite_ = image->sprite;
        SpriteRef swap;
        switch (state) {
            case SelectionState::Highlighted: swap = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: swap = spriteState.pressedSprite; break;
            case SelectionState::Selected: swap = spriteState.selectedSprite; break;
            case SelectionState::Disabled: swap = spriteState.disabledSprite; break;
            case SelectionState::Normal: break;
        }
        // Normal leaves swap empty, and so does a state without a sprite of its own; both fall
        // back to the kept sprite.
        image->sprite = swap ? swap : normalSprite_;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
    // Recorded even when not interactable; the state still reads Disabled, because that test comes
    // first.
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    RefreshState(false);
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Map(targetGraphic.Get()); }

}  // namespace engine
