// AdaptivePalette: widens the palette buttons on tall screens so that about
// seven fit across.
//
// At its first frame, before any button exists: when the screen is at least
// twice as tall as wide (in whole numbers), the grid's cells become one
// seventh of the screen width plus the grid's spacing; otherwise the cell
// size set in the scene stays. Widths are in canvas units (the canvas is
// always 1080 units wide), so the row looks the same at any window size.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class GridLayout;
}

class AdaptivePalette : public engine::Component {
public:
    void start() override;

private:
    // Sets the cell width for tall screens.
    void NewSizeAllBlock();

    engine::GridLayout* grid = nullptr;
    engine::Vec2 sizeScreen{};
    float sizeX = 0;
    const float countPaletteInScreen = 7;
};
