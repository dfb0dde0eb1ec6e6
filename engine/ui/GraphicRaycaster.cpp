/*
 * Tests a screen point against the draw list, walked backwards because later items are drawn on
 * top. Flags and clip are checked first; then the point goes through the canvas into the graphic's
 * local space and is compared with its rectangle. Raycast stops at the first hit, RaycastAll
 * gathers them all. The calls that take no list collect a new one each time.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// An object counts as under itself, so ignoring it skips both it and its descendants.
bool IsUnder(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

RaycastResult ResultFor(const DrawItem& item, Vector2 screen) {
    RaycastResult r;
    r.gameObject = item.graphic->gameObject();
    r.worldPosition = item.canvas->ScreenToWorld(screen);
    r.screenPosition = screen;
    r.eventCamera = item.canvas->eventCamera();
    return r;
}

// Whether the object's rectangle has no area in the screen plane: scaled to
// 0, or turned edge-on. Its inverse is then meaningless and would map taps
// from a whole band of the screen onto it.
bool FlatOnScreen(const Matrix& toWorld) {
    float ax = toWorld.m[0][0], ay = toWorld.m[1][0], bx = toWorld.m[0][1], by = toWorld.m[1][1];
    float area = std::fabs(ax * by - ay * bx);
    float longer = std::max(std::sqrt(ax * ax + ay * ay), std::sqrt(bx * bx + by * by));
    // Relative to the longer axis, so overall scale doesn't matter: axes (100, 0) and (0, 0.005)
    // span an area of 0.5 against a limit of 1, which is flat.
    return longer == 0 || area <= 1e-4f * longer * longer;
}

}  // namespace

bool GraphicRaycaster::Hits(const DrawItem& item, Vector2 screen) {
    const Graphic* graphic = item.graphic;
    if (!graphic->raycastTarget || !item.blocksRaycasts) return false;
    if (item.clipped && !item.clip.Contains(screen)) return false;
    if (FlatOnScreen(item.localToWorld)) return false;
    Vector3 local = item.worldToLocal.MultiplyPoint(item.canvas->ScreenToWorld(screen));
    if (!graphic->transform()->rect().Contains({local.x, local.y})) return false;
    return graphic->IsRaycastLocationValid(screen, item.canvas->eventCamera());
}

RaycastResult GraphicRaycaster::Raycast(const std::vector<DrawItem>& items, Vector2 screen, const GameObject* ignore) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (ignore && IsUnder(it->graphic->gameObject(), ignore)) continue;
        if (Hits(*it, screen)) return ResultFor(*it, screen);
    }
    // A miss gives a default-constructed result.
    return {};
}

RaycastResult GraphicRaycaster::Raycast(Vector2 screen, const GameObject* ignore) {
    return Raycast(DrawList::Collect(), screen, ignore);
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    auto items = DrawList::Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, screen)) out.push_back(ResultFor(*it, screen));
    return out;
}

}  // namespace engine
