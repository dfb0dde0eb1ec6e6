#pragma once
#include "engine/core/Component.h"

namespace engine {

// Keeps its object out of its parent's layout group.
class LayoutElement : public Component {
public:
    ZG_CLONEABLE(LayoutElement)
    bool ignoreLayout = false;
};

}  // namespace engine
