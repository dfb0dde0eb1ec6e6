#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that runs its click listeners when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    ZG_CLONEABLE(Button)

    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
