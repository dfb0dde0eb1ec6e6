/*
 * Finds the camera in use and converts between screen pixels and world space. Both conversions
 * measure from the screen's centre, which lies straight ahead of the camera, and scale by
 * WorldUnitsPerPixel, so each undoes the other at a given distance.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

Camera* Camera::main() {
    if (GameObject* g = GameObject::Find("Main Camera"))
        if (auto* camera = g->GetComponent<Camera>(); camera && camera->enabled()) return camera;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Scenes and their roots are tried in order, and the first active camera found wins.
    for (Scene* scene : engine->AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* camera = root->GetComponentInChildren<Camera>(); camera && camera->isActiveAndEnabled())
                return camera;
    return nullptr;
}

// For a screen 1000 pixels high, an orthographic size of 5 gives 10 / 1000 = 0.01 at any distance;
// a 60 degree view at distance 10 gives about 0.0115. A height of zero counts as 1 to avoid
// dividing by it.
float Camera::WorldUnitsPerPixel(float distance) const {
    float height = static_cast<float>(Screen::height > 0 ? Screen::height : 1);
    if (orthographic) return 2 * orthographicSize / height;
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    return 2 * distance * std::tan(fieldOfView * 0.5f * kDegToRad) / height;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float unit = WorldUnitsPerPixel(screen.z);
    Vector3 eye = transform()->position();
    return {eye.x + (screen.x - Screen::width * 0.5f) * unit, eye.y + (screen.y - Screen::height * 0.5f) * unit,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform()->position();
    float distance = world.z - eye.z;
    float unit = WorldUnitsPerPixel(distance);
    // In perspective, a point level with the camera has a pixel size of 0 and no projection, so
    // the centre stands in for it.
    if (std::fabs(unit) < 1e-12f) return {Screen::width * 0.5f, Screen::height * 0.5f, distance};
    return {Screen::width * 0.5f + (world.x - eye.x) / unit, Screen::height * 0.5f + (world.y - eye.y) / unit,
            distance};
}

}  // namespace engine
