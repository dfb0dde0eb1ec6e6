#pragma once
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Conversions between screen points and UI rectangles, through the canvas
// that draws the object (a screen-space canvas or its camera).
class RectUtility {
public:
    // The screen point on the object's plane, in its local space.
    static Vector2 ScreenPointToLocalPoint(const Transform* transform, Vector2 screen);
    // A local point of the object on the screen.
    static Vector2 LocalPointToScreenPoint(const Transform* transform, Vector2 local);
    // The screen point at the centre of the object's rectangle.
    static Vector2 ScreenCenter(const Transform* transform);
    static bool RectangleContainsScreenPoint(const Transform* transform, Vector2 screen);
    // A rectangle of the object expressed in another object's local space (as a bounding box).
    static Rect RectIn(const Transform* from, Rect local, const Transform* to);
};

}  // namespace engine
