#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class GameObject;

// What the event system found under the pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    // The point on the hit object's canvas plane, in world space.
    Vector3 worldPosition;
    Vector2 screenPosition;
    // The camera of the hit object's canvas; none in screen space.
    Ref<Camera> eventCamera;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The single pointer (touch or mouse) as the handlers see it. Positions are
// screen pixels from the bottom left. A begin-drag handler may clear
// pointerDrag to refuse the drag.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // A scroll event's amount in wheel notches: y above 0 turned away from the
    // user (towards what lies above), x above 0 towards what lies to the right.
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    // The camera of the canvas under the pointer at the press and now.
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
};

}  // namespace engine
