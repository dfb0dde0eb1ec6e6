#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::sdltest {

// The UI tests' builders: a screen-space canvas covers the 1920x1080 reference
// screen with its centre at (960, 540), y up.
using uitest::MakeCanvas;
using uitest::MakeRect;

// A plain panel of a colour.
inline Image* MakePanel(const std::string& name, Transform* parent, Vector2 size, Vector2 position, Color color) {
    auto* image = MakeRect(name, parent, size, position)->AddComponent<Image>();
    image->fillWithoutSprite = true;
    image->color = color;
    return image;
}

}  // namespace engine::sdltest
