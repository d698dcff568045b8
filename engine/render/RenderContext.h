// Batched drawing into one SDL renderer (a window's, or one drawing into memory).
//
// Everything the engine draws goes through here as triangles: consecutive
// triangles with the same texture and blending are collected in one vertex
// buffer and sent with a single SDL_RenderGeometry call when the texture or
// blending changes, when clipping changes, or at flush(). The buffers keep
// their capacity, so drawing a frame like the last one allocates nothing.
//
// Colour is kept premultiplied by alpha in the pixels: the clear colour is
// premultiplied, standard blending then composes correctly onto a transparent
// background, and readPixels() divides the alpha back out. So a capture cleared
// to (0, 0, 0, 0) reads exactly (0, 0, 0, 0) where nothing was drawn and each
// colour's own value where it was. Coordinates here are SDL's: pixels, origin
// at the top-left.
//
// When the context draws into a memory surface (headless screens, render
// targets), batches of opaque, solid, axis-aligned rectangles (the blocks of
// an art) are filled straight into the surface's rows: SDL's software
// triangle rasteriser is many times slower for them; axis-aligned textured
// quads (glyphs, pictures) are blended straight in too, sampling the nearest
// texel as SDL's software renderer does. Any other triangles (the user
// interface's rounded panels, soft edges and glyph runs) are rasterised here
// too, a row span at a time, colours and texture coordinates interpolated
// across each triangle: SDL's software rasteriser costs tens of milliseconds
// a frame for a screen of panels. Pixel coverage follows SDL's rule (a pixel
// is inside when its centre is; a centre on an edge shared by two triangles
// belongs to one of them only), so the paths agree.
//
// On a memory surface a clear is held back until something else draws: when
// that is a batch of opaque solid rectangles (an art's blocks), the clear and
// the rectangles are written together, each row once, the clear colour only in
// the gaps; anything else writes the clear first. flush() writes a clear still
// held, so code drawing through sdl() itself calls flush() first.
#pragma once
#include <SDL.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Png.h"
#include "engine/render/OpaqueRectRows.h"
#include "engine/render/TextureCache.h"

namespace engine {

// A colour as the vertex buffers hold it: 8 bits a channel, rounded.
inline SDL_Color toSdlColor(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>((v <= 0 ? 0.0f : (v >= 1 ? 1.0f : v)) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

class RenderContext {
public:
    // Draws with `renderer`; `surface` is what it draws into when that is memory (may be null).
    explicit RenderContext(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Size of the drawing area in pixels.
    int width() const;
    int height() const;

    // Fills the whole area with a colour (ignores clipping).
    void clear(Color color);
    // Restricts drawing to a rectangle in SDL pixels; nothing lifts it.
    void setClip(const std::optional<SDL_Rect>& clip);

    // Makes the following geometry use this texture (null: solid colour) and blending; flushes on change.
    void use(const Texture* texture, bool blended);
    // Appends one quad (corners in order top-left, top-right, bottom-right, bottom-left) to the current batch.
    void quad(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& br, const SDL_Vertex& bl);
    // Appends triangles (indices into `vertices`) to the current batch.
    void triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    // Sends the current batch to SDL and writes a clear still held back.
    void flush();
    // Flushes and frees copies of destroyed textures; once per frame.
    void endFrame();

    // Flushes and reads the drawn pixels, rows top first, alpha no longer premultiplied.
    std::optional<RgbaImage> readPixels(std::string* error = nullptr);

    // Draw calls sent since the last resetStats().
    int drawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

private:
    // Sends the current batch (and a clear held back before it) to the surface.
    void drawBatch();
    // Whether clears and opaque rectangles can be written straight into the surface's rows.
    bool writesRowsDirectly() const;
    // Writes a clear held back, alone.
    void writePendingClear();
    // Puts the batch's quads, in pixels and clipped, into the row writer.
    void collectPixelRects();
    // Writes the clear held back and the batch's opaque rectangles together.
    void fillRectsOverClear();
    PixelRows pixelRows() const;
    bool fillRectsDirectly();
    bool blendTexturedRectsDirectly();
    bool drawTrianglesDirectly();
    // The clip rectangle in effect, within the surface.
    SDL_Rect surfaceClip() const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool onlyRects_ = true;  // the batch holds only axis-aligned quads
    TextureCache textures_;
    const Texture* texture_ = nullptr;
    bool blended_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<Uint32> pendingClear_;  // a clear not yet written, as the surface's pixel value
    OpaqueRectRows rowWriter_;
    std::vector<int> texelColumns_;
    std::vector<std::uint8_t> shade_;  // scratch of the triangle path: the colours of one span of untextured pixels
    std::vector<int> spanColumns_;     // 0, 4, 8 ...: each shaded pixel's byte offset in shade_  // scratch of the textured rectangle path: byte offset of each column's texel
    int drawCalls_ = 0;
};

}  // namespace engine
