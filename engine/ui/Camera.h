#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A camera looking along +z from its object's world position (cameras here
// do not turn). Screen points are in pixels from the bottom left, y up.
class Camera : public Component {
public:
    ZG_CLONEABLE(Camera)

    bool orthographic = true;
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5;
    // The vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60;
    Color backgroundColor = Color::Black();
    // Cameras draw in increasing depth; the event system asks the deepest first.
    float depth = 0;

    // The camera of the object "Main Camera", else the first active camera; none when there is none.
    static Camera* main();

    // The world size of one screen pixel at distance from the camera.
    float WorldUnitsPerPixel(float distance) const;
    // A screen point (x, y) at distance z in front of the camera, in world space.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A world point as a screen point; z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine
