#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

// Rows of white with zero alpha: filtering at glyph edges then blends towards white, not black.
void fillTransparentWhite(std::vector<std::uint8_t>& pixels, std::size_t from) {
    for (std::size_t i = from; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
}

}  // namespace

GlyphAtlas::GlyphAtlas(TTF_Font* font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      ascent_(static_cast<float>(TTF_FontAscent(font))),
      descent_(static_cast<float>(TTF_FontDescent(font))),
      lineSkip_(static_cast<float>(TTF_FontLineSkip(font))) {
    RgbaImage image{kWidth, 256, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * 256 * 4, 0)};
    fillTransparentWhite(image.pixels, 0);
    texture_ = std::make_shared<Texture>(std::move(image), Texture::Filter::Linear);
}

const Glyph& GlyphAtlas::glyph(char32_t ch) {
    if (ch < 128) {
        if (!asciiReady_[ch]) {
            ascii_[ch] = rasterise(ch);
            asciiReady_[ch] = true;
        }
        return ascii_[ch];
    }
    auto it = others_.find(ch);
    if (it == others_.end()) it = others_.emplace(ch, rasterise(ch)).first;
    return it->second;
}

float GlyphAtlas::kerning(char32_t previous, char32_t ch) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, ch));
}

Glyph GlyphAtlas::rasterise(char32_t ch) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = static_cast<float>(advance);
    if (ch == ' ' || ch == '\t') return g;
    SdlSurface rendered(TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return g;
    SdlSurface rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return g;
    // Tight box of the covered pixels.
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    int bx0 = rgba->w, by0 = rgba->h, bx1 = -1, by1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (src[y * rgba->pitch + x * 4 + 3] != 0) {
                bx0 = std::min(bx0, x);
                bx1 = std::max(bx1, x);
                by0 = std::min(by0, y);
                by1 = std::max(by1, y);
            }
    if (bx1 < 0) return g;
    const int w = bx1 - bx0 + 1, h = by1 - by0 + 1;
    int ax = 0, ay = 0;
    if (!reserve(w, h, ax, ay)) return g;
    auto& dst = texture_->editPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &dst[(static_cast<std::size_t>(ay + y) * kWidth + ax + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = src[(by0 + y) * rgba->pitch + (bx0 + x) * 4 + 3];
        }
    texture_->markChanged();
    // The rendered surface has the pen at x = -minx (when the glyph reaches left of it) and the baseline at the ascent.
    const float penX = static_cast<float>(std::max(0, -minx));
    g.x0 = static_cast<float>(bx0) - penX;
    g.x1 = static_cast<float>(bx1 + 1) - penX;
    g.y1 = ascent_ - static_cast<float>(by0);
    g.y0 = ascent_ - static_cast<float>(by1 + 1);
    g.u0 = static_cast<float>(ax);
    g.v0 = static_cast<float>(ay);
    g.u1 = static_cast<float>(ax + w);
    g.v1 = static_cast<float>(ay + h);
    g.visible = true;
    return g;
}

bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
    if (w + 2 > kWidth) return false;
    if (shelfX_ + w + 1 > kWidth) {  // start a new shelf
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + 1 > texture_->height()) {
        const int grown = texture_->height() * 2;
        if (grown > kMaxHeight) return false;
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
