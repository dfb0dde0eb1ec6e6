#pragma once
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace engine::uitest {

// Small builders for the UI tests: a screen-space canvas covers the
// 1920x1080 screen with its centre at (960, 540), so a local position
// (x, y) under it sits at screen point (960 + x, 540 + y).
inline GameObject* MakeEventSystem() {
    GameObject* g = GameObject::Create("EventSystem");
    g->AddComponent<EventSystem>();
    return g;
}

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* g = GameObject::Create(name);
    auto* canvas = g->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->ApplyScreenLayout();
    return canvas;
}

inline GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->sizeDelta = size;
    g->transform()->localPosition = {position.x, position.y, 0};
    return g;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
    return MakeRect(name, parent, size, position)->AddComponent<Image>();
}

inline Vector2 ScreenAt(Vector2 local) { return {960 + local.x, 540 + local.y}; }

}  // namespace engine::uitest
