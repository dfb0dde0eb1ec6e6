#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An outline around the graphic (image or text) of its object: the graphic
// drawn four more times behind itself in the effect colour, shifted by
// ±effectDistance (in the object's units) on both axes. The effect's alpha
// is multiplied by the graphic's drawn alpha. Drawing only: hit tests keep
// the graphic's own rectangle.
class Outline : public Component {
public:
    ZG_CLONEABLE(Outline)

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};

}  // namespace engine
