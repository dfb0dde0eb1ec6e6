/*
 * Moves a card with the pointer and decides on release whether it lands on a box or goes back. The
 * drag start makes the card transparent to raycasts and lifts it, so a box below can become the
 * selected object, which the drag end then reads. Both outcomes pass through Settle, which undoes
 * those two changes.
 */
#include "app/components/Drag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

void Drag::Awake() {
    canvas = GetComponent<engine::Canvas>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvas) startSortingOrder = canvas->sortingOrder;
}

void Drag::RemapReferences(const engine::CloneMap& map) {
    if (canvas) canvas = map.Map(canvas.Get());
    if (canvasGroup) canvasGroup = map.Map(canvasGroup.Get());
    if (currentBox) currentBox = map.Map(currentBox.Get());
}

void Drag::OnBeginDrag(engine::PointerEventData& data) {
    if (!dragEnabled) {
        data.pointerDrag = nullptr;
        return;
    }
    onBeginDrag.Invoke(objIndex);
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    if (canvas) canvas->sortingOrder = kDragSortingOrder;
    // Taken after onBeginDrag, so a listener that moves the card also changes the place it returns
    // to.
    startLocalPosition = transform()->localPosition;
}

void Drag::OnDrag(engine::PointerEventData& data) {
    // On a screen-space canvas this is the screen point itself (x, y, 0);
    // through a camera it is the point on the canvas's plane under the finger.
    engine::Canvas* own = canvas ? canvas.Get() : gameObject()->GetComponentInParent<engine::Canvas>();
    engine::Vector3 world = own ? own->rootCanvas()->ScreenToWorld(data.position)
                                : engine::Vector3{data.position.x, data.position.y, 0};
    transform()->SetPosition(world);
}

void Drag::OnEndDrag(engine::PointerEventData&) {
    onEndDrag.Invoke(objIndex);
    engine::EventSystem* system = engine::EventSystem::current();
    engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    Box* box = selected ? selected->GetComponent<Box>() : nullptr;
    if (!box || !box->isActiveAndEnabled()) {
        // currentBox is kept here, because the position the card returns to may be on that box.
        Restore(false);
        return;
    }
    currentBox = box;
    Settle();
    transform()->SetPosition(box->transform()->position());
    // Fired last, so listeners find currentBox and the card's position already showing the drop.
    box->onEndDrag.Invoke(objIndex);
}

Box* Drag::BoxUnderAnotherDrag(const engine::PointerEventData& data) const {
    Box* box = currentBox.Get();
    // When pointerDrag is this card's own object, the card is the one being dragged and must not
    // pass its hover to the box it is leaving.
    if (!box || !box->isActiveAndEnabled() || !data.dragging || data.pointerDrag.Get() == gameObject()) return nullptr;
    return box;
}

void Drag::OnPointerEnter(engine::PointerEventData& data) {
    if (Box* box = BoxUnderAnotherDrag(data)) box->OnPointerEnter(data);
}

void Drag::OnPointerExit(engine::PointerEventData& data) {
    if (Box* box = BoxUnderAnotherDrag(data)) box->OnPointerExit(data);
}

void Drag::Restore(bool reset) {
    if (reset) {
        currentBox = nullptr;
        startLocalPosition = {};
    }
    Settle();
    transform()->localPosition = startLocalPosition;
}

void Drag::Settle() {
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
    if (canvas) canvas->sortingOrder = startSortingOrder;
}
