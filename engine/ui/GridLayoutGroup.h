#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in cells of cellSize, filling rows from the upper
// left, spacing apart; the grid as a whole sits in the area by the child
// alignment. The group sizes every child to the cell. The column count is
// fixed, follows from a fixed row count, or is what fits the width.
class GridLayoutGroup : public LayoutGroup {
public:
    ZG_CLONEABLE(GridLayoutGroup)

    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int ColumnCount() const { return ColumnCount(static_cast<int>(LayoutChildren().size())); }
    Vector2 PreferredSize() const override { return PreferredSize(static_cast<int>(LayoutChildren().size())); }
    void SetLayout() override;

protected:
    uint64_t SettingsSignature() const override;

private:
    int ColumnCount(int children) const;
    Vector2 PreferredSize(int children) const;
};

}  // namespace engine
