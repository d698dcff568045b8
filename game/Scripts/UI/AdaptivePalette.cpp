#include "Scripts/UI/AdaptivePalette.h"

#include "engine/app/App.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"

void AdaptivePalette::start() {
    grid = object().getComponent<engine::GridLayout>();
    sizeScreen = engine::App::get().screenSize();
    // One seventh of the screen width, in the canvas units the grid is laid out in.
    sizeX = engine::Canvas::kReferenceWidth / countPaletteInScreen + (grid ? grid->spacing().x : 0);
    NewSizeAllBlock();
}

void AdaptivePalette::NewSizeAllBlock() {
    if (!grid || sizeScreen.x < 1) return;
    const int quotient = static_cast<int>(sizeScreen.y) / static_cast<int>(sizeScreen.x);
    if (quotient >= 2) grid->setCellSize({sizeX, grid->cellSize().y});
}
