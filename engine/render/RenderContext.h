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
// On such a surface a batch of opaque solid rectangles is kept as whole-pixel
// rectangles (the pixels whose centres the quad covers, cut to the clip and the
// surface, and the pixel value): 20 bytes a quad instead of four 20-byte
// vertices, which is what a view of a whole art holds until it is drawn. A quad
// of another kind ends such a batch and starts one of vertices.
//
// A context that hands its batches to SDL (a window's renderer, no memory
// surface) sends a long batch of quads in pieces of kPieceQuads that reuse one
// vertex buffer: a view of a whole art holds a few thousand quads' vertices at
// a time, not all of them. SDL draws the pieces in order with the same texture
// and blending, so the pixels are those of one batch. (On a memory surface the
// path a batch takes depends on all its quads, so batches stay whole there.)
//
// On a memory surface a clear is held back until something else draws: when
// that is a batch of opaque solid rectangles (an art's blocks), the clear and
// the rectangles are written together, each row once, the clear colour only in
// the gaps; anything else writes the clear first. flush() writes a clear still
// held, so code drawing through sdl() itself calls flush() first.
//
// A context made with Redraw::Changes (the headless screen) keeps last frame's
// pixels: the frame's batches are recorded instead of drawn, and when the
// frame is presented or read (endFrame, readPixels) a TileDamage compares
// each tile's commands with last frame's and only the tiles whose commands
// changed are drawn again, every batch clipped to them. A tile that an opaque
// batch of a few triangles (a panel) or an opaque rectangle writes whole is
// signed from that batch on, so what moves under a panel does not redraw it
// (the cover is found row by row with the drawing's own coverage rule). Each pixel is drawn
// by the same code as a full redraw, so the bytes are the same. A frame that
// does not start from a clear, a new size, a texture that went away, a batch
// only SDL can draw, or a call to sdl() make the frame draw whole. Textures
// must then live until the frame is presented or read.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Png.h"
#include "engine/render/OpaqueRectRows.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TileDamage.h"
#include "engine/render/WarmBuffer.h"

namespace engine {

// A colour as the vertex buffers hold it: 8 bits a channel, rounded.
inline SDL_Color toSdlColor(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>((v <= 0 ? 0.0f : (v >= 1 ? 1.0f : v)) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

class RenderContext {
public:
    // Whether a frame on a memory surface is drawn whole or only where its commands changed.
    enum class Redraw { Everything, Changes };
    // The most quads a batch holds before it is sent (where batches are drawn as they end).
    static constexpr std::size_t kPieceQuads = 4096;

    // Draws with `renderer`; `surface` is what it draws into when that is memory (may be null).
    explicit RenderContext(SDL_Renderer* renderer, SDL_Surface* surface = nullptr, Redraw redraw = Redraw::Everything);
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The SDL renderer, for drawing past this context: draws what is recorded, and the next frame is drawn whole.
    SDL_Renderer* sdl();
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
    // Makes room for this many more quads in the frame's buffers (a pass that knows its size grows them once).
    void reserveQuads(std::size_t quads);
    // Makes the frame's buffers ready for a batch of this many opaque quads ahead of it, writing at most
    // `budgetBytes` of new memory (reduced by what it wrote), so the first frame drawing them need not.
    void warmQuads(std::size_t quads, std::size_t& budgetBytes);
    // Sends the current batch to SDL and writes a clear still held back (recorded, with Redraw::Changes).
    void flush();
    // Flushes, draws a recorded frame, and frees copies of destroyed textures; once per frame.
    void endFrame();

    // Flushes and reads the drawn pixels, rows top first, alpha no longer premultiplied.
    std::optional<RgbaImage> readPixels(std::string* error = nullptr);

    // Draw calls sent since the last resetStats().
    int drawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }
    // Whether this context keeps last frame's pixels and redraws only what changed.
    bool redrawsChangesOnly() const { return recording_; }
    // The next recorded frame is drawn whole, as if nothing of the last one were kept.
    void redrawEverything() { damage_.invalidate(); }
    // Pixels inside the rectangles the last recorded frame drew again (the whole area when it drew whole).
    long long lastRedrawnPixels() const { return lastRedrawnPixels_; }

private:
    // A batch of triangles with one texture, blending and clip, or a clear: a range of the frame's buffers.
    struct Batch {
        const Texture* texture = nullptr;  // null: solid colours
        std::uint32_t textureSlot = 0;     // its entry in frameTextures_
        bool blended = false, onlyRects = false, clears = false, clipped = false;
        bool quadsOnly = false;            // four vertices a quad, indices implied
        bool pixelRects = false;           // opaque solid rectangles kept as PixelRects, no vertices
        SDL_Rect clip{};                   // in effect when clipped
        Uint32 clearValue = 0;             // a clear's pixel value
        std::uint32_t vertex0 = 0, vertex1 = 0, index0 = 0, index1 = 0, rect0 = 0, rect1 = 0;
        SDL_Rect bounds{};                 // the pixels it may write (worked out when a recorded frame is drawn)
    };
    // A texture drawn this frame and the token that tells whether it still exists.
    struct FrameTexture {
        const Texture* texture;
        std::weak_ptr<const void> alive;
    };

    // Ends the current batch: draws it (Redraw::Everything) or records it.
    void drawBatch();
    // The current batch as a Batch record.
    Batch openBatch() const;
    std::span<const SDL_Vertex> verticesOf(const Batch& b) const;
    std::span<const int> indicesOf(const Batch& b) const;
    std::span<const PixelRect> rectsOf(const Batch& b) const;
    // Whether the current batch holds nothing yet.
    bool batchEmpty() const;
    // Whether a quad with these corners joins the current batch as a PixelRect.
    bool takesAsPixelRect(bool rect) const;
    // Adds an opaque solid quad to the current batch as the pixels whose centres it covers, cut to the clip.
    void addPixelRect(const SDL_Vertex& tl, const SDL_Vertex& br);
    // Whether clears and opaque rectangles can be written straight into the surface's rows.
    bool writesRowsDirectly() const;
    // Draws a batch within `area`, writing a clear held back before it (or with it, under opaque rectangles).
    void drawBatchIn(const Batch& b, const SDL_Rect& area, std::optional<Uint32>& pendingClear);
    // Draws a batch's triangles within `area` by the fastest path that gives SDL's pixels.
    void drawGeometry(const Batch& b, const SDL_Rect& area);
    // Whether drawGeometry can draw the batch into the surface's memory itself (else SDL draws it, unclipped by area).
    bool drawsDirectly(const Batch& b) const;
    // Fills `area` with a clear value.
    void writeClear(Uint32 value, const SDL_Rect& area);
    void fillRects(const Batch& b, const SDL_Rect& clip);
    // Writes a clear over `area` and the batch's opaque rectangles together.
    void fillRectsOverClear(const Batch& b, const SDL_Rect& area, Uint32 clearValue);
    void blendTexturedRects(const Batch& b, const SDL_Rect& clip);
    void drawTriangles(const Batch& b, const SDL_Rect& clip);
    void drawThroughSdl(const Batch& b);
    // The capacity a frame's buffer takes when it must hold `count`: a quarter more, so what is drawn after
    // a large pass (the interface) does not make it double again.
    static std::size_t room(std::size_t count) { return count + count / 4; }
    PixelRows pixelRows() const;
    // The surface's whole area.
    SDL_Rect surfaceArea() const;
    // Where a batch may draw within `area`: the area within its clip.
    SDL_Rect clipFor(const Batch& b, const SDL_Rect& area) const;

    // Draws the recorded frame where its commands differ from last frame's.
    void drawRecordedFrame();
    // The slot in frameTextures_ of a texture drawn this frame.
    std::uint32_t frameTextureSlot(const Texture* texture);
    // A hash of what a batch is drawn with: texture and its version, blending, the kind of batch, clip.
    static std::uint64_t batchHeader(const Batch& b);
    // Mixes the batch's commands into the tiles they touch and sets its bounds; false if it refers outside its vertices.
    bool signBatch(Batch& b);
    // Whether every pixel the batch writes gets a value that does not depend on what was there.
    bool writesOpaquely(const Batch& b) const;
    // Starts over the signature of each tile the batch writes whole and opaquely (nothing under it can show there).
    void restartCoveredTiles(const Batch& b);
    // Restarts the tiles a panel with this key covered last frame, and keeps them for the next; false if it was not there.
    bool restartRememberedCover(std::uint64_t key);
    // The same for the tiles inside one rectangle of pixels [x0, x1) x [y0, y1).
    void restartTilesInside(int x0, int y0, int x1, int y1);
    // Whether a texture of the last frame went away (a new one could have its address).
    bool lastTexturesGone() const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool recording_;           // Redraw::Changes on a surface this context draws into itself
    bool keepsPixelRects_;     // opaque solid rectangles are written into the surface's rows, so kept as PixelRects
    bool sendsPieces_;         // batches go to SDL as they end: long ones in pieces of kPieceQuads
    bool onlyRects_ = true;    // the current batch holds only axis-aligned quads
    TextureCache textures_;
    const Texture* texture_ = nullptr;
    bool blended_ = false;
    std::optional<SDL_Rect> clip_;  // the clip in effect (only rectangles SDL would clip to)
    std::vector<SDL_Vertex> vertices_;  // the current batch (and, recording, the frame's batches before it)
    WarmBuffer<SDL_Vertex> warmVertices_;  // vertices_ at its next large size, made ready ahead
    WarmBuffer<PixelRect> warmRects_;      // rects_ likewise
    std::vector<int> indices_;          // relative to the first vertex of their batch; none for a batch of quads only
    bool quadsOnly_ = true;             // the current batch holds only quad()s: four vertices each, no indices stored
    std::vector<PixelRect> rects_;      // the quads of batches of opaque solid rectangles (recording: the frame's)
    bool rectBatch_ = false;            // the current batch is such a batch (its quads in rects_ from batchRect0_)
    std::uint32_t batchRect0_ = 0;
    mutable std::vector<int> quadPattern_;  // 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 ...: the indices of a batch of quads
    std::uint32_t batchVertex0_ = 0, batchIndex0_ = 0;  // where the current batch starts
    std::optional<Uint32> pendingClear_;  // a clear not yet written, as the surface's pixel value
    std::vector<Batch> batches_;          // the recorded frame
    std::vector<FrameTexture> frameTextures_, lastTextures_;
    TileDamage damage_;
    std::vector<SDL_Rect> redraw_;  // the rectangles a recorded frame draws again
    long long lastRedrawnPixels_ = 0;
    OpaqueRectRows rowWriter_;
    std::vector<int> texelColumns_;    // scratch of the textured rectangle path: byte offset of each column's texel
    std::vector<const std::uint8_t*> texelRows_;  // scratch of the textured rectangle path: each pixel row's texel row
    std::vector<std::uint8_t> shade_;  // scratch of the triangle path: the colours of one span of untextured pixels
    std::vector<int> spanColumns_;     // 0, 4, 8 ...: each shaded pixel's byte offset in shade_
    std::vector<std::uint8_t> coveredColumns_;  // scratch of restartCoveredTiles: the tiles of a row still covered
    // The tiles a panel covered, by a hash of its triangles and clip, this frame and last: a panel that stays
    // where it was is not searched again row by row.
    struct Cover {
        std::uint64_t key;
        std::uint32_t first, count;  // its tiles in coverTiles_
    };
    std::vector<Cover> covers_, lastCovers_;
    std::vector<std::uint32_t> coverTiles_, lastCoverTiles_;
    int drawCalls_ = 0;
};

}  // namespace engine
