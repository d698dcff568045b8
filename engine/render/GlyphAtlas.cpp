/*
 * Takes a character through three stages, none, measured and rasterised, and keeps the result in
 * its entry so the font is asked once per stage. measure() reads the advance and left edge;
 * rasterise() renders the glyph, trims it to its covered pixels, gets a place from reserve() and
 * copies the coverage there. The shelf position and the texture are shared by the whole atlas, and
 * reserve() has to run before the pixels are edited because it creates or enlarges the texture.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

// Doubling from here gives 256, 512, 1024, 2048, 4096, so growth lands exactly on kMaxHeight.
constexpr int kFirstHeight = 256;

// Pixels from `from` on become white with zero alpha: filtering at glyph edges then blends towards white, not black.
void fillTransparentWhite(std::vector<std::uint8_t>& pixels, std::size_t from) {
    constexpr std::uint8_t kWhite[4] = {255, 255, 255, 0};
    for (std::size_t i = from; i + 4 <= pixels.size(); i += 4) std::memcpy(&pixels[i], kWhite, 4);
}

// The coverage (alpha) of every pixel of a rendered glyph, rows top first, w * h bytes.
std::vector<std::uint8_t> coverageOf(SDL_Surface& rendered) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rendered.w) * rendered.h);
    const SDL_PixelFormat& f = *rendered.format;
    if (f.BytesPerPixel == 4 && f.Amask != 0) {  // what SDL2_ttf's blended glyphs are: read the alpha in place
        for (int y = 0; y < rendered.h; ++y) {
            // Rows are stepped by the surface's pitch, which may be more than w * 4 bytes; the
            // result has no such padding.
            const auto* row = static_cast<const std::uint8_t*>(rendered.pixels) + static_cast<std::size_t>(y) * rendered.pitch;
            for (int x = 0; x < rendered.w; ++x) {
                std::uint32_t p;
                std::memcpy(&p, row + x * 4, 4);
                alpha[static_cast<std::size_t>(y) * rendered.w + x] = static_cast<std::uint8_t>((p & f.Amask) >> f.Ashift);
            }
        }
        return alpha;
    }
    // RGBA32 names a byte order, not a packed value, so alpha is byte 3 on any machine.
    SdlSurface rgba(SDL_ConvertSurfaceFormat(&rendered, SDL_PIXELFORMAT_RGBA32, 0));
    // An empty result means the conversion failed; rasterise() then leaves the glyph without
    // pixels.
    if (!rgba) return {};
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            alpha[static_cast<std::size_t>(y) * rgba->w + x] =
                static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    return alpha;
}

}  // namespace

GlyphAtlas::GlyphAtlas(TTF_Font* font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      ascent_(static_cast<float>(TTF_FontAscent(font))),
      descent_(static_cast<float>(TTF_FontDescent(font))),
      lineSkip_(static_cast<float>(TTF_FontLineSkip(font))) {}

const std::shared_ptr<Texture>& GlyphAtlas::texture() const {
    if (!texture_) {
        RgbaImage image{kWidth, kFirstHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kFirstHeight * 4)};
        fillTransparentWhite(image.pixels, 0);
        texture_ = std::make_shared<Texture>(std::move(image), Texture::Filter::Linear);
    }
    return texture_;
}

// Both containers keep an entry at its address while others are added (an unordered_map rehash
// moves no elements), so references to a glyph stay valid.
GlyphAtlas::Entry& GlyphAtlas::entry(char32_t ch) { return ch < 128 ? ascii_[ch] : others_[ch]; }

const Glyph& GlyphAtlas::glyph(char32_t ch) {
    Entry& e = entry(ch);
    if (e.stage != Entry::Stage::Rasterised) rasterise(ch, e);
    return e.glyph;
}

float GlyphAtlas::advance(char32_t ch) {
    Entry& e = entry(ch);
    if (e.stage == Entry::Stage::None) measure(ch, e);
    return e.glyph.advance;
}

float GlyphAtlas::kerning(char32_t previous, char32_t ch) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, ch));
}

void GlyphAtlas::measure(char32_t ch, Entry& e) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // When the font has no answer, the advance stays 0 and hasMetrics stays false, yet the stage
    // still moves on, so the failed query is not repeated.
    if (TTF_GlyphMetrics32(font_, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        e.glyph.advance = static_cast<float>(advance);
        e.minx = minx;
        e.hasMetrics = true;
    }
    e.stage = Entry::Stage::Measured;
}

void GlyphAtlas::rasterise(char32_t ch, Entry& e) {
    if (e.stage == Entry::Stage::None) measure(ch, e);
    // Set before the early returns below: a glyph that cannot be rendered or placed stays
    // invisible and is not tried again at every draw.
    e.stage = Entry::Stage::Rasterised;
    Glyph& g = e.glyph;
    // Blanks keep their advance but take no atlas space.
    if (!e.hasMetrics || ch == ' ' || ch == '\t') return;
    SdlSurface rendered(TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return;
    const std::vector<std::uint8_t> alpha = coverageOf(*rendered);
    if (alpha.empty()) return;
    const int sw = rendered->w, sh = rendered->h;
    // Tight box of the covered pixels.
    int bx0 = sw, by0 = sh, bx1 = -1, by1 = -1;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            if (alpha[static_cast<std::size_t>(y) * sw + x] != 0) {
                bx0 = std::min(bx0, x);
                bx1 = std::max(bx1, x);
                by0 = std::min(by0, y);
                by1 = std::max(by1, y);
            }
    // No covered pixel was found, so the box still has its inverted starting values and would give
    // a negative size.
    if (bx1 < 0) return;
    // The box bounds are inclusive: columns 3 to 7 make a width of 5.
    const int w = bx1 - bx0 + 1, h = by1 - by0 + 1;
    int ax = 0, ay = 0;
    // Must come before editPixels(): this call makes the texture if there is none and may replace
    // its image with a taller one.
    if (!reserve(w, h, ax, ay)) return;
    auto& dst = texture_->editPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &dst[(static_cast<std::size_t>(ay + y) * kWidth + ax + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<std::size_t>(by0 + y) * sw + bx0 + x];
        }
    texture_->markChanged();
    // The rendered surface has the pen at x = -minx (when the glyph reaches left of it) and the baseline at the ascent.
    const float penX = static_cast<float>(std::max(0, -e.minx));
    // With minx = -2 the pen is at column 2 of the surface, so a box starting at column 0 gets x0
    // = -2, left of the pen.
    g.x0 = static_cast<float>(bx0) - penX;
    g.x1 = static_cast<float>(bx1 + 1) - penX;
    // Surface rows run down and glyph coordinates up. With an ascent of 30, rows 8 to 29 give y1 =
    // 22 and y0 = 0, a glyph standing on the baseline.
    g.y1 = ascent_ - static_cast<float>(by0);
    g.y0 = ascent_ - static_cast<float>(by1 + 1);
    // Kept in pixels, not 0..1, so a later change of the atlas height does not alter them.
    g.u0 = static_cast<float>(ax);
    g.v0 = static_cast<float>(ay);
    g.u1 = static_cast<float>(ax + w);
    g.v1 = static_cast<float>(ay + h);
    g.visible = true;
}

bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
    // One empty pixel is kept on either side so linear filtering does not pick up a neighbour; the
    // widest glyph that fits is 1022.
    if (w + 2 > kWidth) return false;
    // At shelfX_ = 1000 a glyph 30 wide would need 1031 columns, so it opens a shelf below the
    // tallest glyph of this one, plus a pixel.
    if (shelfX_ + w + 1 > kWidth) {  // start a new shelf
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    // Called for its effect: the loop below needs texture_ to exist.
    texture();
    while (shelfY_ + h + 1 > texture_->height()) {
        const int grown = texture_->height() * 2;
        if (grown > kMaxHeight) return false;
        // The width is fixed and rows are stored top first, so added height only appends bytes and
        // packed glyphs keep their place. The same Texture object gets the new image, so those who
        // hold it see the growth.
        RgbaImage bigger = texture_->image();
        const std::size_t oldSize = bigger.pixels.size();
        bigger.height = grown;
        bigger.pixels.resize(static_cast<std::size_t>(kWidth) * grown * 4, 0);
        fillTransparentWhite(bigger.pixels, oldSize);
        texture_->setImage(std::move(bigger));
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace engine
