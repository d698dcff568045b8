// ConvertPixel: reduces a source image's colours to a small numbered palette.
//
// For each sampled pixel the constructor asks for the block's colour: the
// pixel is snapped to a coarse hue/saturation/value grid (levels from Data),
// the snapped colour joins the palette while it has room, and once the palette
// is full the nearest palette colour stands in. currentNumber tells the
// caller the palette index of the colour it got (its colour number - 1).
// All arithmetic is in 32-bit floats, in a fixed order, so a build is exact.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Png.h"

class ConvertPixel : public engine::Component {
public:
    ConvertPixel();

    // The palette colour for pixel (x, y) (y counted from the bottom row), or (1, 1, 1, 0) for a pixel not fully opaque.
    engine::Color GetColorPixel(int x, int y, const engine::RgbaImage& img);

    // Palette index of the colour returned for the last opaque pixel.
    int currentNumber = 0;
    // The palette, in order of first appearance.
    std::vector<engine::Color> saveColors;

    // The colour snapped to the hue/saturation/value grid (public for the art tool's tests).
    engine::Color QuantizeColor(engine::Color color) const;

private:
    void copySettings();
    void SaveColor(engine::Color& k1);
    engine::Color FindClosestColor(engine::Color k1) const;
    static float ColorDistance(engine::Color c1, engine::Color c2);

    float _h = 0, _s = 0, _v = 0;
    float maxNumbers = 0;
};
