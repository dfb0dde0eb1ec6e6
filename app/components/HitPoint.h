#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace HitPoint {

// The world point (x, y) under a screen point on the plane of an object:
// the screen point itself on a screen-space canvas (no event camera), else
// through the canvas's camera.
engine::Vector2 OnPlane(engine::Vector2 screenPoint, const engine::Camera* eventCamera,
                        const engine::Transform* object);

}  // namespace HitPoint
