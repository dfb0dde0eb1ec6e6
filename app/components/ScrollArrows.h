#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

// The arrows of a vertical scroll view ("Scroll View/Image_Top" and
// "Scroll View/Image_Bottom"), set on every scroll change: both hide while
// the content is not taller than the viewport; otherwise the top arrow shows
// while the position (1 at the top) is below 0.99 and the bottom arrow while
// it is above 0.
class ScrollArrows : public engine::Component {
public:
    ZG_CLONEABLE(ScrollArrows)
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;

    // Applies the rule for the current position now.
    void Refresh();

    void Start() override;
    // A copy (a page made from a template) watches its own scroll view and arrows.
    void RemapReferences(const engine::CloneMap& map) override;
};
