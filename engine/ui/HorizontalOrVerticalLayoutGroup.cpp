/*
 * Places children one after another along the axis chosen by vertical_. SetLayout first stretches
 * the cross axis where asked, measures the line through PreferredSize, then moves a cursor down
 * from the top or right from the left edge. Child sizes along the line are read from sizeDelta and
 * left as they are.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

uint64_t HorizontalOrVerticalLayoutGroup::SettingsSignature() const {
    uint64_t s = vertical_ ? 1 : 2;
    for (double v : {static_cast<double>(spacing), childControlWidth ? 1.0 : 0.0, childControlHeight ? 1.0 : 0.0})
        s = MixSignature(s, v);
    return s;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    float along = 0, across = 0;
    for (Transform* c : children) {
        along += vertical_ ? c->sizeDelta.y : c->sizeDelta.x;
        across = std::max(across, vertical_ ? c->sizeDelta.x : c->sizeDelta.y);
    }
    // Skipped when empty, where size() - 1 would wrap to a huge unsigned number.
    if (!children.empty()) along += spacing * (children.size() - 1);
    float w = vertical_ ? across : along, h = vertical_ ? along : across;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    Rect area = Area();
    for (Transform* c : children) {
        // Only the cross axis is controlled: childControlWidth does nothing in a row,
        // childControlHeight nothing in a column.
        if (childControlWidth && vertical_) c->sizeDelta.x = area.width;
        if (childControlHeight && !vertical_) c->sizeDelta.y = area.height;
    }
    Vector2 content = PreferredSize();
    content = {content.x - padding.left - padding.right, content.y - padding.top - padding.bottom};
    float ax = AnchorX(childAlignment), ay = AnchorY(childAlignment);
    if (vertical_) {
        // With an area 300 high at y 0, content of 200 and ay 0.5, the line starts at 300 - 100 *
        // 0.5 = 250.
        float y = area.y + area.height - (area.height - content.y) * (1 - ay);
        for (Transform* c : children) {
            y -= c->sizeDelta.y;
            PlaceChild(c, area.x + (area.width - c->sizeDelta.x) * ax, y);
            y -= spacing;
        }
    } else {
        float x = area.x + (area.width - content.x) * ax;
        for (Transform* c : children) {
            PlaceChild(c, x, area.y + (area.height - c->sizeDelta.y) * ay);
            x += c->sizeDelta.x + spacing;
        }
    }
}

}  // namespace engine
