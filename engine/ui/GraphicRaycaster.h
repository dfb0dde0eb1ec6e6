#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Finds what a screen point hits: the topmost graphic in draw order that
// takes taps (raycastTarget, canvas groups that block), whose rectangle and
// masks contain the point and whose own hit test agrees.
class GraphicRaycaster {
public:
    // Objects under ignore (the dragged object, say) let the point through.
    static RaycastResult Raycast(Vector2 screen, const GameObject* ignore = nullptr);
    static RaycastResult Raycast(const std::vector<DrawItem>& items, Vector2 screen, const GameObject* ignore);
    // Every hit, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static bool Hits(const DrawItem& item, Vector2 screen);
};

}  // namespace engine
