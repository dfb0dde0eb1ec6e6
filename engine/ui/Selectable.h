#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Seconds of unscaled time.
    float fadeDuration = 0.1f;
};

struct SpriteState {
    SpriteRef highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

// Base of the widgets that react to the pointer: an interactable flag
// (together with the canvas groups above), a visual state (normal,
// highlighted, pressed, selected, disabled) and its transition on the target
// graphic: a colour cross-fade over fadeDuration in unscaled time, or a sprite swap.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // The graphic the transition acts on; the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { RefreshState(false); }
    // The state follows what other code and input change; its transitions are colour fades, which ask for frames.
    bool Idle() const override { return true; }
    void RemapReferences(const CloneMap& map) override;

protected:
    // Shows a state; subclasses may replace the standard transition.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Applies the state when it changed (every frame, and after each pointer event).
    void RefreshState(bool instant);
    Graphic* target() const;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool stateShown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    SpriteRef normalSprite_;
};

}  // namespace engine
