#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips what is drawn below its object to the object's rectangle, and taps
// outside that rectangle miss what lies below it (a scroll view's viewport).
class RectMask2D : public Component {
public:
    ZG_CLONEABLE(RectMask2D)
};

}  // namespace engine
