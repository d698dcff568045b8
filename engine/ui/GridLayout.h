// GridLayout: places its object's children in cells of one size.
//
// Cells run left to right from the top-left corner (inside the padding), with
// `spacing` between them. With the Flexible constraint a row holds as many
// cells as fit the grid's own width and the rest wrap to new rows (a list of
// cards); with OneRow every child sits in a single row (the palette). Hidden
// children take no cell. The canvas calls arrange() during layout, before it
// lays out the children, so a child always sits in its cell in the frame it
// was added. preferredSize() is what a scroll view uses to grow its content.
#pragma once
#include "engine/core/Component.h"

namespace engine {

enum class GridConstraint { Flexible, OneRow };

// Space kept free inside the grid's edges, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component {
public:
    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) { cellSize_ = s; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; }
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& p) { padding_ = p; }
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint c) { constraint_ = c; }

    // Children that take a cell: shown ones with a Rect.
    int cellCount() const;
    // Cells per row for a grid `width` canvas units wide holding `cells` cells.
    int columnsFor(float width, int cells) const;
    // The size the grid needs to hold its shown children when it is `width` wide.
    Vec2 preferredSize(float width) const;
    // Puts every shown child in its cell of a grid whose laid-out rect is `own`.
    void arrange(const Rect2& own);

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Padding padding_;
    GridConstraint constraint_ = GridConstraint::Flexible;
};

}  // namespace engine
