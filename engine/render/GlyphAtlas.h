// A glyph atlas: the glyphs of one font at one raster size, packed into one texture.
//
// Glyphs are rasterised by SDL2_ttf the first time they are drawn and packed
// in shelves (rows) into an RGBA texture that is white with the glyph's
// coverage as alpha, so a vertex colour tints it to any text colour. When the
// texture is full it grows taller (up to kMaxHeight); coordinates of glyphs
// already packed stay valid. Characters the font lacks get its missing-glyph
// box; when even the largest atlas is full, new glyphs are not drawn.
// Measuring a text needs only the glyphs' advances (advance()), read from the
// font's metrics without rasterising: a best-fit label measures its text at
// many sizes, so only the size it is drawn at rasterises anything. The
// texture itself is made when first asked for, so an atlas used only for
// measuring costs no megabyte of pixels.
#pragma once
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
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
    // The pen advance of a character in raster pixels, from the font's metrics (nothing rasterised).
    float advance(char32_t ch);
    // Horizontal kerning between two characters, raster pixels.
    float kerning(char32_t previous, char32_t ch) const;
    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineSkip() const { return lineSkip_; }
    // The atlas texture, made (transparent white) on first request.
    const std::shared_ptr<Texture>& texture() const;

private:
    // A character's glyph and how far it has been made: metrics read, then pixels packed.
    struct Entry {
        enum class Stage : std::uint8_t { None, Measured, Rasterised };
        Glyph glyph;
        int minx = 0;  // left edge of the outline from the pen, raster pixels
        bool hasMetrics = false;  // the font answered for this character (else nothing is drawn)
        Stage stage = Stage::None;
    };

    Entry& entry(char32_t ch);
    void measure(char32_t ch, Entry& e);
    void rasterise(char32_t ch, Entry& e);
    bool reserve(int w, int h, int& x, int& y);

    TTF_Font* font_;
    int pixelSize_;
    float ascent_, descent_, lineSkip_;
    mutable std::shared_ptr<Texture> texture_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::array<Entry, 128> ascii_{};
    std::unordered_map<char32_t, Entry> others_;
};

}  // namespace engine
