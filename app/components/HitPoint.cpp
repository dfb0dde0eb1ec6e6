/*
 * Converts a screen point to the coordinates in which colliders are tested.
 */
#include "app/components/HitPoint.h"

#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"

namespace HitPoint {

engine::Vector2 OnPlane(engine::Vector2 screenPoint, const engine::Camera* eventCamera,
                        const engine::Transform* object) {
    if (!eventCamera) return screenPoint;
    // An object at z 90 and a camera at z -10 give a depth of 100.
    float depth = object->position().z - eventCamera->transform()->position().z;
    engine::Vector3 world = eventCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    return {world.x, world.y};
}

}  // namespace HitPoint
