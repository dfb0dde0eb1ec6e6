#pragma once
#include "app/components/Box.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

// Fired with the index of the card being dragged.
using DragEvent = engine::Event<int>;

// A draggable card that carries an index. Its object also carries its own
// canvas (whose sorting order lifts the card while it is dragged) and a
// canvas group (which lets the pointer through to the boxes below meanwhile).
// Released over a Box, the card snaps onto it; anywhere else it goes back
// to where its drag began. A card that stands on a box covers it, so while
// another card is dragged over it, it passes the pointer on to its box.
class Drag : public engine::Component,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler,
             public engine::IPointerEnterHandler,
             public engine::IPointerExitHandler {
public:
    ZG_CLONEABLE(Drag)

    static constexpr int kDragSortingOrder = 20;

    int objIndex = 0;
    // The box the card was last dropped on; kept until a reset restore or a new drop.
    engine::Ref<Box> currentBox;
    bool dragEnabled = true;
    DragEvent onBeginDrag;
    // Fired when a drag ends, before the drop is resolved.
    DragEvent onEndDrag;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int startSortingOrder = 0;
    // The local position when the last drag began (the origin after a reset restore).
    engine::Vector3 startLocalPosition;

    // Puts the card back where its drag began; with reset, at its parent's
    // origin, forgetting its box.
    void Restore(bool reset);

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    // Follows the pointer on the card's canvas plane.
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Settle();
    // The box this card stands on, while another card is dragged over it.
    Box* BoxUnderAnotherDrag(const engine::PointerEventData& data) const;
};
