/*
 * Places children in equal cells and works out the room they need. Both preferredSize() and
 * arrange() take their columns from columnsFor(), so for one width they agree on the rows.
 * Counting and placing use the same test, takesCell(), so a skipped child leaves no gap.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Rect.h"

namespace engine {

namespace {
bool takesCell(const SceneObject& child) { return child.activeSelf() && child.getComponent<Rect>() != nullptr; }
}  // namespace

int GridLayout::cellCount() const {
    int n = 0;
    for (const auto& child : object().children()) n += takesCell(*child) ? 1 : 0;
    return n;
}

int GridLayout::columnsFor(float width, int cells) const {
    if (constraint_ == GridConstraint::OneRow) return std::max(1, cells);
    const float inner = width - padding_.left - padding_.right;
    const float step = cellSize_.x + spacing_.x;
    if (step <= 0) return std::max(1, cells);
    // A row of n cells has n - 1 gaps, hence the one spacing added to the width. Cells of 100 with
    // spacing 10 in an inner width of 320 give 330 / 110 = 3 columns; the 1e-4 keeps rounding from
    // making that 2.
    return std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / step + 1e-4f)));
}

Vec2 GridLayout::preferredSize(float width) const {
    const int cells = cellCount();
    const int cols = columnsFor(width, cells);
    const int usedCols = std::min(cols, cells);
    // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = cells == 0 ? 0 : (cells + cols - 1) / cols;
    auto extent = [](int n, float cell, float gap) { return n == 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {padding_.left + padding_.right + extent(usedCols, cellSize_.x, spacing_.x),
            padding_.top + padding_.bottom + extent(rows, cellSize_.y, spacing_.y)};
}

void GridLayout::arrange(const Rect2& own) {
    const int cols = columnsFor(own.w, cellCount());
    int index = 0;
    for (const auto& child : object().children()) {
        if (!takesCell(*child)) continue;
        Rect& r = *child->getComponent<Rect>();
        const int col = index % cols, row = index / cols;
        ++index;
        const Vec2 pivot = r.pivot();
        const float left = padding_.left + static_cast<float>(col) * (cellSize_.x + spacing_.x);
        const float top = padding_.top + static_cast<float>(row) * (cellSize_.y + spacing_.y);
        r.setAnchor({0, 1});
        r.setSizeDelta(cellSize_);
        // The position is that of the child's pivot, measured from the top-left anchor with y
        // upward. A centred pivot in an unpadded first cell of 100 by 100 gives (50, -50).
        r.setAnchoredPosition({left + pivot.x * cellSize_.x, -(top + (1 - pivot.y) * cellSize_.y)});
    }
}

}  // namespace engine
