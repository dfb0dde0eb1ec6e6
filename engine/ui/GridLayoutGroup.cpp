/*
 * Arranges children in equal cells. SetLayout gets a column count, measures the block without its
 * padding, aligns it in the area and then sizes and places each child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// The linear groups start from 1 or 2, so each kind of group has its own seed.
uint64_t GridLayoutGroup::SettingsSignature() const {
    uint64_t s = 3;
    for (double v : {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                     static_cast<float>(constraintCount)})
        s = MixSignature(s, v);
    return s;
}

int GridLayoutGroup::ColumnCount(int n) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return count;
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible: {
            float width = Area().width;
            float per = cellSize.x + spacing.x;
            // The last column needs no gap after it, so one spacing is added to the width: 320
            // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding
            // from losing a column that just fits.
            return per > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / per))) : 1;
        }
    }
    return 1;
}

Vector2 GridLayoutGroup::PreferredSize(int n) const {
    // A part-filled single row counts only its own cells, so alignment ignores empty columns.
    int columns = std::min(ColumnCount(n), std::max(n, 1));
    int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    float w = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    Rect area = Area();
    int n = static_cast<int>(children.size());
    int columns = ColumnCount(n);
    Vector2 size = PreferredSize(n);
    size = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    float left = area.x + (area.width - size.x) * AnchorX(childAlignment);
    float top = area.y + area.height - (area.height - size.y) * (1 - AnchorY(childAlignment));
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* c = children[i];
        c->sizeDelta = cellSize;
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Y grows upwards and the child is placed by its bottom edge, hence the extra cell height.
        PlaceChild(c, left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y);
    }
}

}  // namespace engine
