#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

// Fired with the index of the card dropped on a box.
using BoxEvent = engine::Event<int>;

// A drop target. While the pointer is over it, it is the event system's
// selected object; that is how a dragged card (Drag) finds the box under the
// finger. A disabled box hears no pointer and takes no drops, and a box
// that is hidden or disabled lets go of the selection, so that it cannot
// catch a later drop made elsewhere once it shows again.
class Box : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    ZG_CLONEABLE(Box)

    int objIndex = 0;
    BoxEvent onEndDrag;

    void OnPointerEnter(engine::PointerEventData& data) override;
    // Clears the selection only when this box holds it: leaving a box that an
    // overlapping box has just taken over keeps the other one selected.
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    // Clears the selection when this box holds it.
    void LetGo();
};
