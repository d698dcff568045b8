// GetPixels: lays out the constructor's grid of numbered blocks from the source image.
//
// What it does: CreatePixelArt() samples the source image every `step` pixels
// (the bottom-left pixel of each cell), asks the colour quantiser for each
// sample's palette colour and number, and makes one block per opaque sample
// as a child of `panels`, coloured and numbered. The grid is centred on the
// world origin and fills a square whose side is the local horizontal scale
// of `panels`. OnLoad is raised at the end of every build.
// What it assumes: ConvertPixel sits on the same object (found at the first
// frame, when the first build runs); `block` is the block template; earlier
// blocks were cleared by the caller (a build only adds).
// How it works: columns left to right, rows bottom to top within a column, so
// colour numbers first occur in ascending order. Each block is made at its
// world position and then parented keeping it, as a level builds its blocks.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/platform/Png.h"

class ConvertPixel;

class GetPixels : public engine::Component {
public:
    GetPixels();

    // Raised at the end of every build.
    engine::Event OnLoad;
    // The source image, and its name (the art name the grid is saved under).
    engine::RgbaImage img;
    std::string imageName;
    // The block template; its root scale is set by each build.
    engine::Template block;
    // Parent of the blocks.
    engine::SceneObject* panels = nullptr;
    ConvertPixel* convertPixel = nullptr;

    // Finds the quantiser and runs the first build.
    void start() override;
    // Builds the grid from the image with the settings in Data, then raises OnLoad.
    void CreatePixelArt();
    // Whether there is a readable source image to build from.
    bool hasImage() const { return img.valid(); }

private:
    // Makes one block at world (x, y) for the palette colour `color`.
    void CreateBlock(engine::Color color, int number, float x, float y);

    int step;
};
