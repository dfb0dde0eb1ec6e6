/*
 * Keeps the list of enabled canvases, fits root canvases to the screen and converts points between
 * screen and world. Nested canvases take the render mode, camera and plane distance from their
 * root, so these settings matter only there. The layout reads scaleFactor, so a change to it shows
 * after the next ApplyScreenLayout.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

// Erasing again does nothing after OnDisable, and otherwise keeps a dangling pointer out of the
// list.
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnEnable() {
    UiSystem::Ensure();
    Registry().push_back(this);
    ApplyScreenLayout();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return !p || !p->GetComponentInParent<Canvas>();
}

// Goes on to the top of the tree, so the outermost canvas wins, not the nearest.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

// The climb cannot run into null: a canvas that is not a root has another above it.
const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting && !c->isRootCanvas()) c = c->gameObject()->parent()->GetComponentInParent<Canvas>();
    return c;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->worldCamera.Get();
}

void Canvas::ApplyScreenLayout() {
    if (!gameObject() || !isRootCanvas()) return;
    Transform* t = transform();
    float factor = scaleFactor > 0 ? scaleFactor : 1;
    // Size times scale covers the screen: 1920 pixels at factor 2 give a width of 960, drawn at
    // scale 2.
    t->sizeDelta = {Screen::width / factor, Screen::height / factor};
    t->pivot = {0.5f, 0.5f};
    t->localEulerAngles = {};
    Camera* camera = eventCamera();
    if (!camera) {
        t->SetPosition({Screen::width * 0.5f, Screen::height * 0.5f, 0});
        t->localScale = {factor, factor, factor};
        return;
    }
    // One canvas unit spans factor pixels at the plane's distance: with 0.01 world units a pixel
    // and factor 2, the scale is 0.02.
    float unit = camera->WorldUnitsPerPixel(planeDistance) * factor;
    t->localScale = {unit, unit, unit};
    Vector3 eye = camera->transform()->position();
    t->SetPosition({eye.x, eye.y, eye.z + planeDistance});
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Canvas* root = rootCanvas();
    if (Camera* camera = eventCamera()) return camera->ScreenToWorldPoint({screen.x, screen.y, root->planeDistance});
    // Without a camera, world units are pixels, so the point passes through unchanged.
    return {screen.x, screen.y, 0};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* camera = eventCamera()) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

void Canvas::RemapReferences(const CloneMap& map) { worldCamera = map.Map(worldCamera.Get()); }

}  // namespace engine
