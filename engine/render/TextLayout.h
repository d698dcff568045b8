// A laid-out piece of text: glyph quads ready to be scaled and placed.
//
// Positions are in em units (multiples of the font size), inside a block that
// spans [0, width] x [0, height] with y pointing up; lines are already aligned
// inside the block. Texture coordinates are in pixels of the glyph atlas the
// layout was made for (the atlas may grow taller later; pixel coordinates stay
// valid). A layout is made once per string and reused every frame.
#pragma once
#include <vector>

namespace engine {

class GlyphAtlas;

enum class TextAlign { Left, Center, Right };

struct TextLayout {
    struct Quad {
        float x0, y0, x1, y1;  // em units, y up
        float u0, v0, u1, v1;  // atlas pixels, top-left origin
    };
    std::vector<Quad> quads;
    float width = 0;   // em units
    float height = 0;  // em units
    int lines = 0;
    const GlyphAtlas* atlas = nullptr;

    void clear() {
        quads.clear();
        width = height = 0;
        lines = 0;
        atlas = nullptr;
    }
};

}  // namespace engine
