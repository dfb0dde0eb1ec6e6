/*
 * Converts points by way of world space, with the Canvas found from the object translating between
 * world and screen. Without a canvas, screen pixels are taken as world x and y. RectIn needs no
 * canvas, since it goes from one transform's space straight to the other's.
 */
#include "engine/ui/RectUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Vector3 ScreenToWorld(const Transform* t, Vector2 screen) {
    const Canvas* canvas = t->gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->ScreenToWorld(screen) : Vector3{screen.x, screen.y, 0};
}
}  // namespace

Vector2 RectUtility::ScreenPointToLocalPoint(const Transform* t, Vector2 screen) {
    Vector3 local = t->InverseTransformPoint(ScreenToWorld(t, screen));
    return {local.x, local.y};
}

Vector2 RectUtility::LocalPointToScreenPoint(const Transform* t, Vector2 local) {
    Vector3 world = t->TransformPoint({local.x, local.y, 0});
    const Canvas* canvas = t->gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->WorldToScreen(world) : Vector2{world.x, world.y};
}

Vector2 RectUtility::ScreenCenter(const Transform* t) {
    Rect r = t->rect();
    return LocalPointToScreenPoint(t, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

// Testing in local space respects rotation and scale: the tilted rectangle itself is hit, not its
// bounding box.
bool RectUtility::RectangleContainsScreenPoint(const Transform* t, Vector2 screen) {
    return t->rect().Contains(ScreenPointToLocalPoint(t, screen));
}

Rect RectUtility::RectIn(const Transform* from, Rect local, const Transform* to) {
    // Applied right to left: out of from's space into the world, then into to's space.
    Matrix m = to->worldToLocalMatrix() * from->localToWorldMatrix();
    // The bounds start inside out, so the first corner replaces all four values. Every corner is
    // needed because rotation can make any of them the outermost; a square of side 100 turned by
    // 45 degrees comes out about 141 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3 c : {Vector3{local.x, local.y, 0}, Vector3{local.x + local.width, local.y, 0},
                      Vector3{local.x, local.y + local.height, 0},
                      Vector3{local.x + local.width, local.y + local.height, 0}}) {
        Vector3 p = m.MultiplyPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
