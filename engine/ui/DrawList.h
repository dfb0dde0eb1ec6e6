#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic as the renderer draws it and the event system tests it.
struct DrawItem {
    Graphic* graphic = nullptr;
    // The root canvas, which maps between screen and world.
    Canvas* canvas = nullptr;
    // The product of the canvas groups' alpha above the graphic.
    float alpha = 1;
    // Whether the canvas groups above let the graphic take taps.
    bool blocksRaycasts = true;
    // A screen-space rectangle the graphic is clipped to (by masks above it).
    bool clipped = false;
    Rect clip;
    // The graphic's transform as of the collection.
    Matrix localToWorld;
    Matrix worldToLocal;
};

// Every graphic under an active canvas, back to front: screen-space canvases
// over camera-drawn ones (cameras by depth), then by sorting order, then in
// scene and hierarchy order; a nested canvas that overrides the sorting
// draws as a canvas of its own. Inactive objects and disabled graphics are left out.
class DrawList {
public:
    static std::vector<DrawItem> Collect();
    // A local rectangle, through its object's local-to-world matrix, as a screen-space bounding box.
    static Rect ScreenBounds(const Canvas* canvas, const Matrix& localToWorld, Rect local);
    static Rect ScreenBounds(const Canvas* canvas, const class Transform* transform, Rect local);
};

}  // namespace engine
