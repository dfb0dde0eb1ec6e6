#pragma once
#include "engine/ui/Button.h"

// A button whose colour tint reaches every image on it and its children
// (a card made of several pictures dims as one when pressed or disabled).
// Other transition modes behave as on a plain button.
class ButtonEx : public engine::Button {
public:
    ZG_CLONEABLE(ButtonEx)

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};
