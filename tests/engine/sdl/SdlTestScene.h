#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::sdltest {

// A screen-space canvas covers the 1920x1080 reference screen with its
// centre at (960, 540): a local position (x, y) under it is the screen point
// (960 + x, 540 + y), y up.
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

// A plain panel of a colour.
inline Image* MakePanel(const std::string& name, Transform* parent, Vector2 size, Vector2 position, Color color) {
    auto* image = MakeRect(name, parent, size, position)->AddComponent<Image>();
    image->fillWithoutSprite = true;
    image->color = color;
    return image;
}

}  // namespace engine::sdltest
