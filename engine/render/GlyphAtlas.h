// A glyph atlas: the glyphs of one font at one raster size, packed into one texture.
//
// Glyphs are rasterised by SDL2_ttf the first time they are asked for and
// packed in shelves (rows) into an RGBA texture that is white with the glyph's
// coverage as alpha, so a vertex colour tints it to any text colour. When the
// texture is full it grows taller (up to kMaxHeight); coordinates of glyphs
// already packed stay valid. Characters the font lacks get its missing-glyph
// box; when even the largest atlas is full, new glyphs are not drawn.
#pragma once
#include <SDL_ttf.h>

#include <array>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    float advance = 0;                   // raster pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y up, raster pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas pixels, top-left origin
    bool visible = false;                 // has pixels to draw
};

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    // An atlas for `font`, which was opened at `pixelSize`; the font must outlive the atlas.
    GlyphAtlas(TTF_Font* font, int pixelSize);

    // The glyph of a character, rasterised on first use.
    const Glyph& glyph(char32_t ch);
    // Horizontal kerning between two characters, raster pixels.
    float kerning(char32_t previous, char32_t ch) const;
    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineSkip() const { return lineSkip_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    Glyph rasterise(char32_t ch);
    bool reserve(int w, int h, int& x, int& y);

    TTF_Font* font_;
    int pixelSize_;
    float ascent_, descent_, lineSkip_;
    std::shared_ptr<Texture> texture_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiReady_{};
    std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace engine
