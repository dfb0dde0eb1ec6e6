#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

// The root of a drawn UI tree. A root canvas sizes and places its own
// transform to cover the screen: in screen space its world units are screen
// pixels; drawn by a camera it lies planeDistance in front of that camera,
// scaled so that it fills the camera's view. Canvases draw in increasing
// sorting order (screen-space ones over camera-drawn ones); a nested canvas
// draws with its parent unless it overrides the sorting.
class Canvas : public Component {
public:
    ZG_CLONEABLE(Canvas)

    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Reference pixels per screen pixel; set by a canvas scaler.
    float scaleFactor = 1;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas that decides this one's draw order: itself when root or overriding, else its parent's.
    const Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }
    // The camera that draws the canvas; none for screen space (or a camera canvas without camera).
    Camera* eventCamera() const;

    // Places and sizes a root canvas's transform for the current screen and camera.
    void ApplyScreenLayout();
    // A screen point on the canvas's plane, in world space.
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // The active, enabled canvases.
    static const std::vector<Canvas*>& All();

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
