// Palette: the row of numbered colour buttons along the bottom of the level.
//
// What it does: once the art is loaded it makes one button per palette
// colour, named by its colour number ("1", "2" ...), coloured with it and
// showing the number in black on light, pale colours and in white otherwise.
// A click makes the button's number current, marks it and re-shades the
// blocks; a finished number's button is removed and the row shrinks 0.2 s
// later (the removal takes effect at the end of the frame).
// What it assumes: `panelPalette` is the content box with a one-row grid
// layout and holds only the buttons; the button template's child 0 is the
// number text and child 1 the selection marker.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class Rect;
}
class LoadPrefab;

class Palette : public engine::Component {
public:
    engine::SceneObject* panelPalette = nullptr;
    engine::Template buttonPalette;
    LoadPrefab* loadPrefab = nullptr;

    void start() override;

    // Selects number 1, builds the buttons and marks number 1's; the loader shades the blocks after it.
    void GetData();
    // The clicked button's number becomes the current number.
    void GetNumber();
    // Makes LoadPrefab's current number the one the blocks and the markers show.
    void Active();
    // Drops the button of a finished number and re-measures the row.
    void DestroyPalette(int c);

    // The number's text colour on a button colour: black on light, pale colours, white otherwise.
    static engine::Color HSV(engine::Color color);

private:
    void AddPalette();
    // Shows the selection marker on the current number's button only.
    void MarkCurrent();
    // Re-measures the content box 0.2 s from now.
    void SizeContentBox();
    void SizeDelay();

    engine::Rect* rt = nullptr;
};
