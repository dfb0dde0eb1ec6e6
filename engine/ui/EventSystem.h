#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

enum class KeyCode;

// Turns the pointer and keys into UI events. The pointer's press, enter and
// exit, release, click and drop go to the topmost hit under it (see
// GraphicRaycaster); a move beyond pixelDragThreshold from the press starts a
// drag of the nearest drag handler at or above the pressed object, which
// cancels the click; while it drags, the dragged object lets the pointer
// through to what lies under it. Releasing sends up, then click (when no drag
// began and the release is over the pressed handler) or drop, then end-drag,
// then exits. The wheel goes to the nearest scroll handler at or above the
// topmost hit under it, whether or not a press is under way. Text and keys go
// to the selected object.
//
// The last enabled event system is the current one; disabling it is the
// app-wide input lock: pointer and text input are dropped, the hovered
// objects hear an exit, a press or drag in progress is abandoned (its objects
// hear up and end-drag at the last position, but no click or drop) and the
// selection clears.
class EventSystem : public Component {
public:
    ZG_CLONEABLE(EventSystem)

    int pixelDragThreshold = 10;

    static EventSystem* current();
    // Whether a tap now would reach something: an event system is on and the
    // middle of some graphic is topmost over a click handler that is interactable.
    static bool TakesTaps();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (none allowed).
    void SetSelectedGameObject(GameObject* selected);
    const PointerEventData& pointer() const { return data_; }
    bool isPointerPressed() const { return pressed_; }
    // Whether the followed pointer is over a UI object that takes taps.
    bool IsPointerOverGameObject() const { return pressed_ && data_.pointerEnter; }

    // The input pass calls these.
    void ProcessPointerDown(Vector2 screen);
    void ProcessPointerMove(Vector2 screen);
    void ProcessPointerUp(Vector2 screen);
    void ProcessScroll(Vector2 screen, Vector2 delta);
    void ProcessKey(KeyCode key);
    void ProcessText(const std::string& text, bool composition);

    ~EventSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleEnterExit(GameObject* newEnter);
    RaycastResult RaycastNow(Vector2 screen) const;
    void ClearPointer();
    void EndProcessing();

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    bool pressed_ = false;
    bool selecting_ = false;
    bool processing_ = false;
    bool clearPending_ = false;
};

}  // namespace engine
