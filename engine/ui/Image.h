#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn in the object's rectangle, tinted by its colour. Without a
// sprite (none set, or a lookup that found none) it draws nothing, unless it
// is a plain panel (fillWithoutSprite); it still takes taps either way.
class Image : public Graphic {
public:
    ZG_CLONEABLE(Image)

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    // Shared by the images that use it; none is the default material.
    MaterialRef material;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Draws a plain rectangle of its colour when it has no sprite (panels, covers).
    bool fillWithoutSprite = false;

    // Sizes the rectangle to the sprite's native size (no sprite: no change).
    void SetNativeSize();
    bool drawsContent() const override { return sprite != nullptr || fillWithoutSprite; }
};

}  // namespace engine
