/*
 * Turns pointer, wheel, key and text input into calls on the handler interfaces of components. A
 * press runs through ProcessPointerDown, then moves, then ProcessPointerUp, which share data_: it
 * carries the current hit, the press and drag targets and whether a click is still possible. One
 * press is tracked at a time. Handlers may destroy objects or disable this system in the middle of
 * a step, so targets are weak references read again after handlers run, and a clear asked for
 * during a pointer step waits for EndProcessing.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The enabled systems in the order they were enabled; the last is the current one. The pointers
// are raw, so both disabling and destruction must remove them.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Weak: an enter or exit handler may destroy any object of the chain at once.
std::vector<Ref<GameObject>> Chain(GameObject* g) {
    // Runs from g itself up to its root. A null g gives an empty chain, which HandleEnterExit
    // takes as the pointer being over nothing.
    std::vector<Ref<GameObject>> chain;
    for (; g; g = g->parent()) chain.push_back(g);
    return chain;
}

}  // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

// Tells whether a tap somewhere would now reach a click handler. One point stands for each
// graphic, the middle of its screen box, and the raycast there finds what is really hit, which may
// be another graphic on top.
bool EventSystem::TakesTaps() {
    if (!current()) return false;
    auto items = DrawList::Collect();
    for (const DrawItem& item : items) {
        Rect bounds = DrawList::ScreenBounds(item.canvas, item.localToWorld, item.graphic->transform()->rect());
        Vector2 middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        if (!GraphicRaycaster::Hits(item, middle)) continue;
        GameObject* hit = GraphicRaycaster::Raycast(items, middle, nullptr).gameObject.Get();
        GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        if (!target) continue;
        auto* selectable = target->GetComponent<Selectable>();
        // A click handler without a Selectable counts as ready; one with a Selectable must be
        // interactable.
        if (!selectable || selectable->IsInteractable()) return true;
    }
    return false;
}

EventSystem::~EventSystem() { std::erase(Enabled(), this); }

void EventSystem::Awake() { UiSystem::Ensure(); }

void EventSystem::OnEnable() {
    UiSystem::Ensure();
    // Erasing first keeps one entry per system and moves a system enabled again to the end, which
    // makes it current.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    // A handler further up the call stack may be holding a reference to data_, so the clear waits
    // until the pointer step is over.
    if (processing_) {
        clearPending_ = true;
        return;
    }
    ClearPointer();
}

void EventSystem::ClearPointer() {
    clearPending_ = false;
    if (pressed_) {
        // What was pressed and dragged still hears its end (at the last known
        // position), so scroll views settle and dragged objects go back.
        pressed_ = false;
        data_.eligibleForClick = false;
        // Both targets are copied before any handler runs, because handlers get data_ by reference
        // and can change it. The copies are weak, so a drag target destroyed by the up handler is
        // skipped.
        Ref<GameObject> press = data_.pointerPress;
        Ref<GameObject> drag = data_.dragging ? data_.pointerDrag : nullptr;
        if (GameObject* g = press.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(g, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        if (GameObject* g = drag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(g, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Exits come before the reset, so their handlers still see the last position.
    HandleEnterExit(nullptr);
    data_ = PointerEventData{};
    pressed_ = false;
    SetSelectedGameObject(nullptr);
}

// The pointer steps end here, once their last handler has returned. The flag falls first, so a
// system disabled during the clear itself clears directly.
void EventSystem::EndProcessing() {
    processing_ = false;
    if (clearPending_) ClearPointer();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A handler that changes the selection from within OnSelect or OnDeselect is refused;
    // otherwise the two changes would interleave their calls.
    if (selecting_) {
        Log::Error("SetSelectedGameObject called while a selection is being changed");
        return;
    }
    if (selected_.Get() == selected) return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    // Stored before the handlers run, so a deselect handler already sees the new selection. It is
    // read back below because that handler may have destroyed the new object.
    selected_ = selected;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (GameObject* now = selected_.Get())
        ExecuteEvents::Execute<ISelectHandler>(now, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

RaycastResult EventSystem::RaycastNow(Vector2 screen) const {
    // The dragged object usually lies under the pointer and would hide the place it is dropped on.
    const GameObject* ignore = data_.dragging ? data_.pointerDrag.Get() : nullptr;
    return GraphicRaycaster::Raycast(screen, ignore);
}

// Compares the old chain with the new one and tells only the objects that differ. Going from C
// under B under A to D under the same B, C gets an exit and D an enter, while B and A hear
// nothing.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
    std::vector<Ref<GameObject>> next = Chain(newEnter);
    // Exits go from the old hovered object up to the first ancestor shared with the new one.
    std::vector<Ref<GameObject>> still;
    for (auto& ref : hovered_) {
        GameObject* g = ref.Get();
        // An object destroyed since it was entered gets no exit and drops out of the list.
        if (!g) continue;
        if (std::find(next.begin(), next.end(), g) != next.end()) {
            still.push_back(ref);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(g, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    // Set between the two passes: exit handlers still find the old object here, enter handlers the
    // new one.
    data_.pointerEnter = next.empty() ? nullptr : next.front();
    std::vector<Ref<GameObject>> entered;
    // Enters go from the new hovered object up to that shared ancestor.
    for (auto& ref : next) {
        GameObject* g = ref.Get();
        if (!g) continue;
        bool known = std::any_of(still.begin(), still.end(), [g](auto& r) { return r.Get() == g; });
        entered.emplace_back(g);
        if (!known)
            ExecuteEvents::Execute<IPointerEnterHandler>(g,
                                                         [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
    hovered_ = std::move(entered);
}

// A second press is ignored until the first is released or cleared. The order is enter, deselect,
// down, then the choice of drag target, and the hit is read again after each stage that runs
// handlers.
void EventSystem::ProcessPointerDown(Vector2 screen) {
    if (pressed_) return;
    processing_ = true;
    pressed_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = screen;
    data_.pointerCurrentRaycast = data_.pointerPressRaycast = RaycastNow(screen);
    GameObject* over = data_.pointerCurrentRaycast.gameObject.Get();
    HandleEnterExit(over);
    // An enter handler may have destroyed the hit at once.
    over = data_.pointerCurrentRaycast.gameObject.Get();
    data_.eligibleForClick = true;

    // A press on the selected object keeps the selection, and one anywhere else drops it.
    // Selecting the new object is left to the handlers.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != currentSelectedGameObject())
        SetSelectedGameObject(nullptr);
    over = data_.pointerCurrentRaycast.gameObject.Get();
    // The down handler may destroy its object, and the hit under it, at once.
    Ref<GameObject> pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
    if (pressed)
        ExecuteEvents::Execute<IPointerDownHandler>(pressed.Get(),
                                                    [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    over = data_.pointerCurrentRaycast.gameObject.Get();
    // Without a down handler, the press belongs to the object that would take the click, so that
    // the release can recognise it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data_.pointerPress = pressed;
    data_.rawPointerPress = over;
    // Only a candidate so far: the drag begins in ProcessPointerMove. The handler told below can
    // still adjust the event, such as whether the drag threshold applies.
    data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data_.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
    EndProcessing();
}

// Moves count only during a press, so there is no hover without one.
void EventSystem::ProcessPointerMove(Vector2 screen) {
    if (!pressed_) return;
    processing_ = true;
    // The delta is from the previous event, so it must be taken before the position is
    // overwritten.
    data_.delta = screen - data_.position;
    data_.position = screen;
    data_.pointerCurrentRaycast = RaycastNow(screen);
    HandleEnterExit(data_.pointerCurrentRaycast.gameObject.Get());

    if (data_.pointerDrag && !data_.dragging) {
        // The distance is from the press point, not the last event, so slow movement adds up. With
        // a threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10 and
        // begins the drag.
        bool beyond = !data_.useDragThreshold ||
                      (screen - data_.pressPosition).Magnitude() >= static_cast<float>(pixelDragThreshold);
        if (beyond) {
            GameObject* drag = data_.pointerDrag.Get();
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            // A begin-drag handler may have refused the drag by clearing pointerDrag.
            data_.dragging = static_cast<bool>(data_.pointerDrag);
            if (data_.dragging) {
                data_.eligibleForClick = false;
                // For a button inside a scroll view, the button hears its up now and loses the
                // press to the view. An object that takes both press and drag keeps the press and
                // hears its up at the release.
                if (data_.pointerPress != data_.pointerDrag) {
                    if (GameObject* press = data_.pointerPress.Get())
                        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                                  [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                    data_.pointerPress = nullptr;
                    data_.rawPointerPress = nullptr;
                }
                // What lies under the dragged object now receives the pointer.
                data_.pointerCurrentRaycast = RaycastNow(screen);
                HandleEnterExit(data_.pointerCurrentRaycast.gameObject.Get());
            }
        }
    }
    // The move that begins a drag also delivers the first OnDrag.
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.Get())
            ExecuteEvents::Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
    EndProcessing();
}

// The order on release is up, then click or drop, then end of drag, then exits.
void EventSystem::ProcessPointerUp(Vector2 screen) {
    if (!pressed_) return;
    processing_ = true;
    data_.delta = screen - data_.position;
    data_.position = screen;
    data_.pointerCurrentRaycast = RaycastNow(screen);
    GameObject* over = data_.pointerCurrentRaycast.gameObject.Get();

    if (GameObject* press = data_.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The up handler may have destroyed the hit at once.
    over = data_.pointerCurrentRaycast.gameObject.Get();
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release over the same object that holds the press, and no drag in between:
    // a press that slides off a button and is lifted elsewhere doesn't click it.
    if (data_.eligibleForClick && clickTarget && data_.pointerPress == clickTarget) {
        data_.clickCount = 1;
        ExecuteEvents::Execute<IPointerClickHandler>(clickTarget,
                                                     [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    } else if (data_.dragging && data_.pointerDrag) {
        // The drop comes before the end of the drag, so its handler still finds the drag in
        // progress in the event data.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [this](IDropHandler& h) { h.OnDrop(data_); });
    }
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });

    // Cleared before the exits, so their handlers see no press or drag. The pressed flag falls
    // only after them, so a new press started from an exit handler is ignored.
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    // A lifted touch leaves everything it was over.
    HandleEnterExit(nullptr);
    pressed_ = false;
    EndProcessing();
}

void EventSystem::ProcessScroll(Vector2 screen, Vector2 delta) {
    // Its own event data: a press under way keeps its own.
    PointerEventData wheel;
    wheel.position = screen;
    wheel.scrollDelta = delta;
    wheel.pointerCurrentRaycast = RaycastNow(screen);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(wheel.pointerCurrentRaycast.gameObject.Get(),
                                                    [&wheel](IScrollHandler& h) { h.OnScroll(wheel); });
}

// Keys go to the selected object alone, not to its parents, and are dropped when nothing is
// selected.
void EventSystem::ProcessKey(KeyCode key) {
    if (GameObject* g = currentSelectedGameObject())
        ExecuteEvents::Execute<ITextInputHandler>(g, [key](ITextInputHandler& h) { h.OnKey(key); });
}

void EventSystem::ProcessText(const std::string& text, bool composition) {
    GameObject* g = currentSelectedGameObject();
    if (!g) return;
    ExecuteEvents::Execute<ITextInputHandler>(g, [&](ITextInputHandler& h) {
        // A composition is text still being put together by an input method; the other branch
        // delivers text that is final.
        if (composition)
            h.OnTextComposition(text);
        else
            h.OnTextInput(text);
    });
}

}  // namespace engine
