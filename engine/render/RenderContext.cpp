#include "engine/render/RenderContext.h"

#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The clip SDL would apply for this rectangle: it clips only to a rectangle with some area.
std::optional<SDL_Rect> effectiveClip(const std::optional<SDL_Rect>& clip) {
    if (clip && clip->w > 0 && clip->h > 0) return clip;
    return std::nullopt;
}

// The 64-bit folded product of two words (the mixing step of fast hashes).
std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

constexpr std::uint64_t kHashKeys[10] = {0xA0761D6478BD642FULL, 0xE7037ED1A0B428DBULL, 0x8EBC6AF09C88C6E3ULL,
                                         0x589965CC75374CC3ULL, 0x1D8E4E27C47D124FULL, 0x9E3779B97F4A7C15ULL,
                                         0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0xD6E8FEB86659FD93ULL,
                                         0xFF51AFD7ED558CCDULL};

// A hash of N 64-bit words taken pairwise, each pair with its own constants (N even, at most 10).
template <std::size_t N>
std::uint64_t hashWords(const std::uint64_t (&words)[N]) {
    std::uint64_t h = N;
    for (std::size_t i = 0; i < N; i += 2) h += foldedProduct(words[i] ^ kHashKeys[i], words[i + 1] ^ kHashKeys[i + 1]);
    return foldedProduct(h ^ kHashKeys[3], h ^ kHashKeys[6]) ^ h;
}

// A hash of the vertices' bytes (position, colour, texture coordinates), in order.
template <std::size_t Count>
std::uint64_t hashVertices(const SDL_Vertex* const (&v)[Count]) {
    static_assert(sizeof(SDL_Vertex) == 20);
    constexpr std::size_t kWords = (Count * 20 + 15) / 16 * 2;
    std::uint64_t words[kWords] = {};
    auto* bytes = reinterpret_cast<unsigned char*>(words);
    for (std::size_t i = 0; i < Count; ++i) std::memcpy(bytes + i * 20, v[i], 20);
    return hashWords(words);
}

// floor and ceil for values well inside the int range (the library calls are slow without SSE4.1).
int floorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}
int ceilToInt(float v) {
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i) ? 1 : 0);
}

// The first pixel whose centre lies at or past v, ceil(v - 0.5), held within +-2^30 (not a number: the low end).
int pixelEdge(float v) {
    constexpr float kFar = 1 << 30;
    const float c = v - 0.5f;
    if (!(c > -kFar)) return -(1 << 30);
    return c >= kFar ? 1 << 30 : ceilToInt(c);
}

// A hash of a rectangle in pixels and its value.
std::uint64_t hashRect(const PixelRect& r) {
    const auto pair = [](int hi, int lo) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) | static_cast<std::uint32_t>(lo);
    };
    const std::uint64_t words[4] = {pair(r.x0, r.x1), pair(r.y0, r.y1), r.value, 0};
    return hashWords(words);
}

bool isRect(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& br, const SDL_Vertex& bl) {
    return tl.position.y == tr.position.y && bl.position.y == br.position.y && tl.position.x == bl.position.x &&
           tr.position.x == br.position.x && sameColor(tl.color, tr.color) && sameColor(tl.color, br.color) &&
           sameColor(tl.color, bl.color);
}

// The pixels a primitive spanning [x0, x1] x [y0, y1] may write: every pixel whose centre lies there, and one more round it.
SDL_Rect pixelReach(float x0, float x1, float y0, float y1) {
    constexpr float kFar = 1e8f;  // beyond any surface; keeps the conversion defined
    if (!(x0 >= -kFar && x1 <= kFar && y0 >= -kFar && y1 <= kFar)) return {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};  // NaN too: everywhere
    const int px0 = floorToInt(x0 - 0.5f) - 1, px1 = ceilToInt(x1 - 0.5f) + 2;
    const int py0 = floorToInt(y0 - 0.5f) - 1, py1 = ceilToInt(y1 - 0.5f) + 2;
    return {px0, py0, px1 - px0, py1 - py0};
}

// The pixels a primitive with these corners may write.
template <std::size_t Count>
SDL_Rect pixelBounds(const SDL_Vertex* const (&corners)[Count]) {
    float x0 = corners[0]->position.x, x1 = x0, y0 = corners[0]->position.y, y1 = y0;
    for (std::size_t i = 1; i < Count; ++i) {
        const SDL_FPoint p = corners[i]->position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        if (std::isnan(p.x) || std::isnan(p.y)) x0 = NAN;
    }
    return pixelReach(x0, x1, y0, y1);
}

// The smallest rectangle holding both (an empty `a` gives `b`).
SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0;
}

}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, SDL_Surface* surface, Redraw redraw)
    : renderer_(renderer), surface_(surface), textures_(renderer) {
    recording_ = redraw == Redraw::Changes && surface_ && surface_->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface_);
    keepsPixelRects_ = writesRowsDirectly() && surface_->w <= PixelRect::kMaxSide && surface_->h <= PixelRect::kMaxSide;
    sendsPieces_ = !surface_;
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SDL_Renderer* RenderContext::sdl() {
    if (recording_) {
        drawRecordedFrame();
        damage_.invalidate();
    }
    return renderer_;
}

int RenderContext::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderContext::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderContext::clear(Color color) {
    drawBatch();
    const Color premultiplied{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    const SDL_Color c = toSdlColor(premultiplied);
    if (recording_) {
        Batch b;
        b.clears = true;
        b.clearValue = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
        b.vertex0 = b.vertex1 = batchVertex0_;
        b.index0 = b.index1 = batchIndex0_;
        batches_.push_back(b);
        return;
    }
    if (writesRowsDirectly()) {  // written with the next batch, or on its own at the next flush
        pendingClear_ = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clip_) SDL_RenderSetClipRect(renderer_, &*clip_);
}

void RenderContext::setClip(const std::optional<SDL_Rect>& clip) {
    drawBatch();
    clip_ = effectiveClip(clip);
    if (!recording_) SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void RenderContext::use(const Texture* texture, bool blended) {
    if (texture == texture_ && blended == blended_) return;
    drawBatch();
    texture_ = texture;
    blended_ = blended;
}

void RenderContext::quad(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& br, const SDL_Vertex& bl) {
    const bool rect = isRect(tl, tr, br, bl);
    if (rectBatch_ && !rect) drawBatch();  // the rectangles so far stay a batch of their own
    if (takesAsPixelRect(rect)) return addPixelRect(tl, br);
    if (sendsPieces_ && quadsOnly_ && vertices_.size() - batchVertex0_ >= kPieceQuads * 4) drawBatch();  // a full piece goes
    const int base = static_cast<int>(vertices_.size() - batchVertex0_);
    onlyRects_ = onlyRects_ && rect;
    const SDL_Vertex corners[4] = {tl, tr, br, bl};
    vertices_.insert(vertices_.end(), corners, corners + 4);
    if (quadsOnly_) return;  // the indices are implied until triangles join the batch
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

bool RenderContext::batchEmpty() const {
    return !rectBatch_ && vertices_.size() == batchVertex0_ && indices_.size() == batchIndex0_;
}

bool RenderContext::takesAsPixelRect(bool rect) const {
    return rect && keepsPixelRects_ && !texture_ && !blended_ && (rectBatch_ || batchEmpty());
}

void RenderContext::addPixelRect(const SDL_Vertex& tl, const SDL_Vertex& br) {
    rectBatch_ = true;
    const SDL_Rect reach = clip_ ? intersection(surfaceArea(), *clip_) : surfaceArea();
    // Pixels whose centres lie inside [x0, x1) x [y0, y1).
    const float fx0 = std::min(tl.position.x, br.position.x), fx1 = std::max(tl.position.x, br.position.x);
    const float fy0 = std::min(tl.position.y, br.position.y), fy1 = std::max(tl.position.y, br.position.y);
    const int x0 = std::max(reach.x, pixelEdge(fx0)), x1 = std::min(reach.x + reach.w, pixelEdge(fx1));
    const int y0 = std::max(reach.y, pixelEdge(fy0)), y1 = std::min(reach.y + reach.h, pixelEdge(fy1));
    if (x0 >= x1 || y0 >= y1) return;
    const auto side = [](int v) { return static_cast<std::int16_t>(v); };  // within the surface
    rects_.push_back({side(x0), side(x1), side(y0), side(y1), SDL_MapRGBA(surface_->format, tl.color.r, tl.color.g, tl.color.b, tl.color.a)});
}

void RenderContext::triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (rectBatch_) drawBatch();
    if (quadsOnly_) {  // the quads so far get their indices written out
        for (int q = 0; q < static_cast<int>(vertices_.size() - batchVertex0_); q += 4) {
            const int idx[6] = {q, q + 1, q + 2, q, q + 2, q + 3};
            indices_.insert(indices_.end(), idx, idx + 6);
        }
        quadsOnly_ = false;
    }
    const int base = static_cast<int>(vertices_.size() - batchVertex0_);
    onlyRects_ = false;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
}

void RenderContext::reserveQuads(std::size_t quads) {
    // Where opaque solid quads are kept as rectangles (the blocks of an art), they are what a large pass adds.
    if (keepsPixelRects_) {
        const std::size_t rects = rects_.size() + quads;
        if (rects_.capacity() < rects) rects_.reserve(room(rects));
        return;
    }
    const std::size_t vertices = vertices_.size() + (sendsPieces_ ? std::min(quads, kPieceQuads) : quads) * 4;
    if (vertices_.capacity() < vertices) vertices_.reserve(room(vertices));
}

void RenderContext::warmQuads(std::size_t quads, std::size_t& budgetBytes) {
    // The room reserveQuads takes for such a pass drawn first in a frame, so that pass finds it and keeps it.
    if (keepsPixelRects_) warmRects_.warm(rects_, quads, room(quads), budgetBytes);
    else if (!sendsPieces_) warmVertices_.warm(vertices_, quads * 4, room(quads * 4), budgetBytes);
}

void RenderContext::flush() {
    drawBatch();
    if (pendingClear_) {
        writeClear(*pendingClear_, surfaceArea());
        pendingClear_.reset();
    }
}

bool RenderContext::writesRowsDirectly() const {
    return surface_ && surface_->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface_);
}

RenderContext::Batch RenderContext::openBatch() const {
    Batch b;
    b.texture = texture_;
    b.blended = blended_;
    b.onlyRects = onlyRects_;
    b.quadsOnly = quadsOnly_;
    b.pixelRects = rectBatch_;
    b.clipped = clip_.has_value();
    if (clip_) b.clip = *clip_;
    b.vertex0 = batchVertex0_;
    b.vertex1 = static_cast<std::uint32_t>(vertices_.size());
    b.index0 = batchIndex0_;
    b.index1 = static_cast<std::uint32_t>(indices_.size());
    b.rect0 = batchRect0_;
    b.rect1 = static_cast<std::uint32_t>(rects_.size());
    return b;
}

std::span<const SDL_Vertex> RenderContext::verticesOf(const Batch& b) const {
    return std::span<const SDL_Vertex>(vertices_).subspan(b.vertex0, b.vertex1 - b.vertex0);
}

std::span<const PixelRect> RenderContext::rectsOf(const Batch& b) const {
    return std::span<const PixelRect>(rects_).subspan(b.rect0, b.rect1 - b.rect0);
}

std::span<const int> RenderContext::indicesOf(const Batch& b) const {
    if (!b.quadsOnly) return std::span<const int>(indices_).subspan(b.index0, b.index1 - b.index0);
    const std::size_t count = (b.vertex1 - b.vertex0) / 4 * 6;
    for (int q = static_cast<int>(quadPattern_.size() / 6) * 4; quadPattern_.size() < count; q += 4)
        quadPattern_.insert(quadPattern_.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    return std::span<const int>(quadPattern_).first(count);
}

void RenderContext::drawBatch() {
    const bool empty = !rectBatch_ && (quadsOnly_ ? vertices_.size() == batchVertex0_ : indices_.size() == batchIndex0_);
    if (empty) {
        vertices_.resize(batchVertex0_);  // triangles without indices draw nothing
        quadsOnly_ = true;
        return;
    }
    Batch b = openBatch();
    onlyRects_ = true;
    quadsOnly_ = true;
    rectBatch_ = false;
    ++drawCalls_;
    if (recording_) {
        if (b.texture) b.textureSlot = frameTextureSlot(b.texture);
        batches_.push_back(b);
        batchVertex0_ = b.vertex1;
        batchIndex0_ = b.index1;
        batchRect0_ = b.rect1;
        return;
    }
    drawBatchIn(b, surface_ ? surfaceArea() : SDL_Rect{}, pendingClear_);
    vertices_.clear();
    indices_.clear();
    rects_.clear();
}

void RenderContext::drawBatchIn(const Batch& b, const SDL_Rect& area, std::optional<Uint32>& pendingClear) {
    if (pendingClear && b.pixelRects) {
        fillRectsOverClear(b, area, *pendingClear);
        pendingClear.reset();
        return;
    }
    if (pendingClear) {
        writeClear(*pendingClear, area);
        pendingClear.reset();
    }
    drawGeometry(b, area);
}

bool RenderContext::drawsDirectly(const Batch& b) const {
    if (!surface_) return false;
    if (b.pixelRects) return true;
    const bool rgba = surface_->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface_);
    if (b.texture && (!rgba || !b.texture->image().valid())) return false;
    if (!rgba) return false;
    if (b.onlyRects || b.quadsOnly) return true;  // quads made by quad(): their indices are sound
    const int n = static_cast<int>(b.vertex1 - b.vertex0);
    for (int i : indicesOf(b))
        if (i < 0 || i >= n) return false;
    return true;
}

void RenderContext::drawGeometry(const Batch& b, const SDL_Rect& area) {
    if (!drawsDirectly(b)) return drawThroughSdl(b);
    // SDL may still hold queued commands for this surface; they must land first.
    SDL_RenderFlush(renderer_);
    const SDL_Rect clip = clipFor(b, area);
    if (b.pixelRects) return fillRects(b, clip);
    if (!b.onlyRects) return drawTriangles(b, clip);
    if (b.texture) return blendTexturedRects(b, clip);
    drawTriangles(b, clip);
}

void RenderContext::drawThroughSdl(const Batch& b) {
    SDL_Texture* sdlTexture = b.texture ? textures_.get(*b.texture) : nullptr;
    if (b.texture && !sdlTexture) return;  // SDL refused the upload: draw nothing rather than white boxes
    if (!sdlTexture) SDL_SetRenderDrawBlendMode(renderer_, b.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (recording_) SDL_RenderSetClipRect(renderer_, b.clipped ? &b.clip : nullptr);
    const auto vertices = verticesOf(b);
    const auto indices = indicesOf(b);
    SDL_RenderGeometry(renderer_, sdlTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void RenderContext::writeClear(Uint32 value, const SDL_Rect& area) {
    SDL_RenderFlush(renderer_);
    const PixelRows rows = pixelRows();
    for (int y = area.y; y < area.y + area.h; ++y) PixelSpans::fill(rows.row(y) + area.x, area.w, value);
}

void RenderContext::fillRects(const Batch& b, const SDL_Rect& clip) { OpaqueRectRows::fill(pixelRows(), rectsOf(b), clip); }

void RenderContext::fillRectsOverClear(const Batch& b, const SDL_Rect& area, Uint32 clearValue) {
    SDL_RenderFlush(renderer_);
    rowWriter_.fillOver(pixelRows(), rectsOf(b), area, clearValue);  // the rectangles are already cut to the batch's clip
}

PixelRows RenderContext::pixelRows() const {
    return {static_cast<std::uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
}

SDL_Rect RenderContext::surfaceArea() const { return {0, 0, surface_->w, surface_->h}; }

SDL_Rect RenderContext::clipFor(const Batch& b, const SDL_Rect& area) const {
    return b.clipped ? intersection(area, b.clip) : area;
}

void RenderContext::blendTexturedRects(const Batch& b, const SDL_Rect& clip) {
    const RgbaImage& image = b.texture->image();
    const auto vertices = verticesOf(b);
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    const int tw = image.width, th = image.height;
    for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
        const SDL_Vertex& tl = vertices[q];
        const SDL_Vertex& br = vertices[q + 2];
        const float fx0 = tl.position.x, fx1 = br.position.x, fy0 = tl.position.y, fy1 = br.position.y;
        if (fx0 == fx1 || fy0 == fy1) continue;
        const int x0 = std::max(clip.x, static_cast<int>(std::ceil(std::min(fx0, fx1) - 0.5f)));
        const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::max(fx0, fx1) - 0.5f)));
        const int y0 = std::max(clip.y, static_cast<int>(std::ceil(std::min(fy0, fy1) - 0.5f)));
        const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::max(fy0, fy1) - 0.5f)));
        if (x0 >= x1 || y0 >= y1) continue;
        // Texel per pixel centre, linear in the quad (also when it is mirrored).
        const float du = (br.tex_coord.x - tl.tex_coord.x) / (fx1 - fx0), dv = (br.tex_coord.y - tl.tex_coord.y) / (fy1 - fy0);
        // The texel column of each pixel column, worked out once for all rows.
        texelColumns_.resize(static_cast<std::size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x) {
            const float u = tl.tex_coord.x + (static_cast<float>(x) + 0.5f - fx0) * du;
            texelColumns_[static_cast<std::size_t>(x - x0)] = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1) * 4;
        }
        // The texel row of each pixel row, then every row composed in one call.
        texelRows_.resize(static_cast<std::size_t>(y1 - y0));
        for (int y = y0; y < y1; ++y) {
            const float v = tl.tex_coord.y + (static_cast<float>(y) + 0.5f - fy0) * dv;
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            texelRows_[static_cast<std::size_t>(y - y0)] = image.pixels.data() + static_cast<std::size_t>(ty) * tw * 4;
        }
        PixelSpans::blendTexelRows(pixels + static_cast<std::ptrdiff_t>(y0) * surface_->pitch + x0 * 4, surface_->pitch,
                                   texelRows_.data(), y1 - y0, texelColumns_.data(), x1 - x0, tl.color);
    }
}

namespace {

// One edge of a triangle as a line function e(x, y) = a x + b y + c, positive inside.
struct Edge {
    float a = 0, b = 0, c = 0;
    bool topLeft = false;  // a centre exactly on this edge is inside
    float at(float x, float y) const { return a * x + b * y + c; }
    bool covers(float x, float y) const {
        const float e = at(x, y);
        return e > 0 || (e == 0 && topLeft);
    }
};

Edge edgeThrough(SDL_FPoint p, SDL_FPoint q, SDL_FPoint opposite) {
    Edge e{p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x};
    if (e.at(opposite.x, opposite.y) < 0) e = {-e.a, -e.b, -e.c};
    // Rows grow downwards: a left edge has the inside to its right, a top edge the inside below it.
    e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
    return e;
}

// Values interpolated across a triangle: colour (0..255) and texture coordinates.
struct Attributes {
    float r, g, b, a, u, v;
};

Attributes attributesOf(const SDL_Vertex& v) {
    return {static_cast<float>(v.color.r), static_cast<float>(v.color.g), static_cast<float>(v.color.b),
            static_cast<float>(v.color.a), v.tex_coord.x, v.tex_coord.y};
}

// One colour channel of a triangle: the same byte at every corner, or interpolated.
struct ChannelMix {
    bool varies;
    unsigned value;
    float Attributes::*attribute;
};

ChannelMix channelMix(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Uint8 SDL_Color::*byte,
                      float Attributes::*attribute) {
    const Uint8 first = a.color.*byte;
    return {first != b.color.*byte || first != c.color.*byte, first, attribute};
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v + 0.5f)); }

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Four floats, one per pixel, worked out with the same operations as one pixel's formula, so each lane is exact.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));

// toByte of four values at once: 0 at or below 0, 255 at or above 255, else rounded half up.
U32x4 toBytes(F4 v) {
    I4 rounded = __builtin_convertvector(v + 0.5f, I4);
    rounded = v <= 0 ? 0 : rounded;
    rounded = v >= 255 ? 255 : rounded;
    return reinterpret_cast<U32x4>(rounded) & 255u;  // a value that is not a number stays inside its byte
}

// The three corners' weights at four pixel centres x..x+3 of row centre yc, with the per-pixel formula's operations.
struct Weights4 {
    F4 w0, w1, w2;
};
Weights4 weightsAt(const Edge (&edges)[3], const float (&norm)[3], int x, float yc) {
    const float fx = static_cast<float>(x);
    const F4 xc = F4{fx, fx + 1, fx + 2, fx + 3} + 0.5f;
    const float by0 = edges[0].b * yc, by1 = edges[1].b * yc;
    const F4 w0 = (edges[0].a * xc + by0 + edges[0].c) / norm[0], w1 = (edges[1].a * xc + by1 + edges[1].c) / norm[1];
    return {w0, w1, 1 - w0 - w1};
}

// The colour of pixel centres x0..x1 on row centre yc, four pixels at a time, into `shade` (and `columns`
// counting its pixels): the same float operations as the per-pixel formula, so the same bytes.
void shadeSpan(std::vector<std::uint8_t>& shade, std::vector<int>& columns, const Edge (&edges)[3], const float (&norm)[3],
               const Attributes (&at)[3], const ChannelMix (&channels)[4], int x0, int x1, float yc) {
    const int count = x1 - x0 + 1;
    shade.resize(static_cast<std::size_t>(count + 3) * 4);
    for (int i = static_cast<int>(columns.size()); i < count; ++i) columns.push_back(i * 4);
    for (int i = 0; i < count; i += 4) {
        const auto [w0, w1, w2] = weightsAt(edges, norm, x0 + i, yc);
        // The four pixels' bytes gathered in the lanes and stored at once (bytes stored one by one stall the
        // wide loads that compose them right after).
        U32x4 pixels{};
        for (int k = 0; k < 4; ++k) {
            const ChannelMix& c = channels[k];
            if (!c.varies) {
                pixels |= static_cast<std::uint32_t>(c.value) << (8 * k);
                continue;
            }
            const F4 v = at[0].*c.attribute * w0 + at[1].*c.attribute * w1 + at[2].*c.attribute * w2;
            pixels |= toBytes(v) << (8 * k);
        }
        std::memcpy(shade.data() + static_cast<std::size_t>(i) * 4, &pixels, sizeof pixels);
    }
}

// The byte offset in `image` of the texel under each pixel centre x0..x1 on row centre yc, four pixels at a
// time, into `columns`: the same float operations as the per-pixel formula, so the same texels.
void sampleSpan(std::vector<int>& columns, const Edge (&edges)[3], const float (&norm)[3], const Attributes (&at)[3],
                const RgbaImage& image, int x0, int x1, float yc) {
    const int count = x1 - x0 + 1;
    columns.resize(static_cast<std::size_t>(count + 3));
    const float tw = static_cast<float>(image.width), th = static_cast<float>(image.height);
    for (int i = 0; i < count; i += 4) {
        const auto [w0, w1, w2] = weightsAt(edges, norm, x0 + i, yc);
        const F4 u = at[0].u * w0 + at[1].u * w1 + at[2].u * w2, v = at[0].v * w0 + at[1].v * w1 + at[2].v * w2;
        const F4 tu = u * tw, tv = v * th;
        for (int p = 0; p < 4; ++p) {
            const int tx = std::clamp(static_cast<int>(tu[p]), 0, image.width - 1);
            const int ty = std::clamp(static_cast<int>(tv[p]), 0, image.height - 1);
            columns[static_cast<std::size_t>(i + p)] = (ty * image.width + tx) * 4;
        }
    }
}

// A triangle made ready for finding, a row at a time, the pixels whose centres it covers within a clip.
struct TriangleRows {
    Edge edges[3];
    float norm[3];      // edge k at vertex k: the weight of vertex k is edge k over it
    float inverseA[3];  // 1 / a of each edge (0 for a level edge)
    int bx0, bx1, by0, by1;  // the pixels of its bounding box within the clip, inclusive
};

// Sets up triangle v within `clip`; false when it is degenerate or has no pixel inside the clip.
inline bool setUpTriangle(const SDL_Vertex* const (&v)[3], const SDL_Rect& clip, TriangleRows& t) {
    const SDL_FPoint p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position;
    t.edges[0] = edgeThrough(p1, p2, p0), t.edges[1] = edgeThrough(p2, p0, p1), t.edges[2] = edgeThrough(p0, p1, p2);
    bool degenerate = false;
    for (int k = 0; k < 3; ++k) {
        t.norm[k] = t.edges[k].at(v[k]->position.x, v[k]->position.y);
        degenerate = degenerate || !(t.norm[k] > 0);
    }
    if (degenerate) return false;
    const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    t.bx0 = std::max(clip.x, static_cast<int>(std::floor(minX - 0.5f)));
    t.bx1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(maxX - 0.5f)));
    t.by0 = std::max(clip.y, static_cast<int>(std::floor(minY - 0.5f)));
    t.by1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (t.bx0 > t.bx1 || t.by0 > t.by1) return false;
    // Each edge's crossing of a row, x = -(b y + c) / a, as a multiply: a guess the exact test settles.
    for (int k = 0; k < 3; ++k) t.inverseA[k] = t.edges[k].a == 0 ? 0 : 1 / t.edges[k].a;
    return true;
}

// The pixels x0..x1 of row y whose centres the triangle covers; false when there are none.
inline bool rowSpan(const TriangleRows& t, int y, int& x0, int& x1) {
    const float yc = static_cast<float>(y) + 0.5f;
    const auto inside = [&](int x) {
        const float xc = static_cast<float>(x) + 0.5f;
        return t.edges[0].covers(xc, yc) && t.edges[1].covers(xc, yc) && t.edges[2].covers(xc, yc);
    };
    // The span of centres inside, from the edge crossings, then settled by the exact test
    // (the guess is widened by a pixel each side, far more than its rounding).
    float lo = static_cast<float>(t.bx0), hi = static_cast<float>(t.bx1) + 1;
    for (int k = 0; k < 3; ++k) {
        const Edge& e = t.edges[k];
        if (e.a == 0) {
            if (!e.covers(0, yc)) return false;
            continue;
        }
        const float cross = -(e.b * yc + e.c) * t.inverseA[k];
        if (e.a > 0) lo = std::max(lo, cross);
        else hi = std::min(hi, cross);
    }
    if (!(lo <= hi + 1)) return false;  // lo and hi now lie within a pixel or two of bx0..bx1
    x0 = std::max(t.bx0, ceilToInt(lo - 0.5f) - 1);
    x1 = std::min(t.bx1, floorToInt(hi - 0.5f) + 1);
    while (x0 <= x1 && !inside(x0)) ++x0;
    while (x1 >= x0 && !inside(x1)) --x1;
    return x0 <= x1;
}

}  // namespace

void RenderContext::drawTriangles(const Batch& b, const SDL_Rect& clip) {
    const RgbaImage* image = b.texture ? &b.texture->image() : nullptr;
    const auto vertices = verticesOf(b);
    const auto indices = indicesOf(b);
    const bool blended = b.blended;
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Vertex* v[3] = {&vertices[static_cast<std::size_t>(indices[t])],
                                  &vertices[static_cast<std::size_t>(indices[t + 1])],
                                  &vertices[static_cast<std::size_t>(indices[t + 2])]};
        TriangleRows tri;
        if (!setUpTriangle(v, clip, tri)) continue;
        const Edge(&edges)[3] = tri.edges;
        const float(&norm)[3] = tri.norm;
        const Attributes at[3] = {attributesOf(*v[0]), attributesOf(*v[1]), attributesOf(*v[2])};
        const bool flat = !image && sameColor(v[0]->color, v[1]->color) && sameColor(v[0]->color, v[2]->color);
        // A colour channel equal at the three corners is that byte everywhere (the weights sum to one), so only
        // the channels that change are interpolated: a shadow's rim fades its alpha alone.
        const ChannelMix channels[4] = {channelMix(*v[0], *v[1], *v[2], &SDL_Color::r, &Attributes::r),
                                        channelMix(*v[0], *v[1], *v[2], &SDL_Color::g, &Attributes::g),
                                        channelMix(*v[0], *v[1], *v[2], &SDL_Color::b, &Attributes::b),
                                        channelMix(*v[0], *v[1], *v[2], &SDL_Color::a, &Attributes::a)};
        const bool uniformTint = sameColor(v[0]->color, v[1]->color) && sameColor(v[0]->color, v[2]->color);
        const Uint32 flatValue = flat ? SDL_MapRGBA(surface_->format, v[0]->color.r, v[0]->color.g, v[0]->color.b, v[0]->color.a) : 0;
        for (int y = tri.by0; y <= tri.by1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            int x0 = 0, x1 = 0;
            if (!rowSpan(tri, y, x0, x1)) continue;
            std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            if (flat) {
                const SDL_Color c = v[0]->color;
                if (!blended || c.a == 255)
                    PixelSpans::fill(reinterpret_cast<Uint32*>(row) + x0, x1 - x0 + 1, flatValue);
                else if (c.a != 0)
                    PixelSpans::blend(row + x0 * 4, x1 - x0 + 1, c);
                continue;
            }
            if (!image) {
                shadeSpan(shade_, spanColumns_, edges, norm, at, channels, x0, x1, yc);
                if (blended) PixelSpans::blendTexels(row + x0 * 4, shade_.data(), spanColumns_.data(), x1 - x0 + 1, kWhite);
                else std::memcpy(row + x0 * 4, shade_.data(), static_cast<std::size_t>(x1 - x0 + 1) * 4);
                continue;
            }
            if (uniformTint && blended) {  // icons and pictures: texels times one colour, composed four at a time
                sampleSpan(texelColumns_, edges, norm, at, *image, x0, x1, yc);
                PixelSpans::blendTexels(row + x0 * 4, image->pixels.data(), texelColumns_.data(), x1 - x0 + 1, v[0]->color);
                continue;
            }
            for (int x = x0; x <= x1; ++x) {
                const float xc = static_cast<float>(x) + 0.5f;
                const float w0 = edges[0].at(xc, yc) / norm[0], w1 = edges[1].at(xc, yc) / norm[1];
                const float w2 = 1 - w0 - w1;
                const auto mix = [&](float Attributes::*m) { return at[0].*m * w0 + at[1].*m * w1 + at[2].*m * w2; };
                const auto channel = [&](const ChannelMix& c) { return c.varies ? toByte(mix(c.attribute)) : c.value; };
                unsigned cr = channel(channels[0]), cg = channel(channels[1]), cb = channel(channels[2]);
                unsigned ca = channel(channels[3]);
                if (image) {
                    const int tx = std::clamp(static_cast<int>(mix(&Attributes::u) * static_cast<float>(image->width)), 0,
                                              image->width - 1);
                    const int ty = std::clamp(static_cast<int>(mix(&Attributes::v) * static_cast<float>(image->height)), 0,
                                              image->height - 1);
                    const std::uint8_t* texel = image->pixels.data() + (static_cast<std::size_t>(ty) * image->width + tx) * 4;
                    cr = texel[0] * cr / 255, cg = texel[1] * cg / 255, cb = texel[2] * cb / 255, ca = texel[3] * ca / 255;
                }
                std::uint8_t* d = row + x * 4;
                if (!blended) {
                    d[0] = static_cast<std::uint8_t>(cr), d[1] = static_cast<std::uint8_t>(cg);
                    d[2] = static_cast<std::uint8_t>(cb), d[3] = static_cast<std::uint8_t>(ca);
                    continue;
                }
                if (ca == 0) continue;
                const unsigned keep = 255 - ca;
                d[0] = static_cast<std::uint8_t>((cr * ca + d[0] * keep + 127) / 255);
                d[1] = static_cast<std::uint8_t>((cg * ca + d[1] * keep + 127) / 255);
                d[2] = static_cast<std::uint8_t>((cb * ca + d[2] * keep + 127) / 255);
                d[3] = static_cast<std::uint8_t>(ca + (d[3] * keep + 127) / 255);
            }
        }
    }
}

std::uint32_t RenderContext::frameTextureSlot(const Texture* texture) {
    if (!frameTextures_.empty() && frameTextures_.back().texture == texture) return static_cast<std::uint32_t>(frameTextures_.size() - 1);
    for (std::size_t i = 0; i < frameTextures_.size(); ++i)
        if (frameTextures_[i].texture == texture) return static_cast<std::uint32_t>(i);
    frameTextures_.push_back({texture, texture->aliveToken()});
    return static_cast<std::uint32_t>(frameTextures_.size() - 1);
}

bool RenderContext::lastTexturesGone() const {
    for (const FrameTexture& t : lastTextures_)
        if (t.alive.expired()) return true;
    return false;
}

std::uint64_t RenderContext::batchHeader(const Batch& b) {
    std::uint64_t header = mixHash(reinterpret_cast<std::uintptr_t>(b.texture), b.texture ? b.texture->version() : 0);
    header = mixHash(header, (b.blended ? 1u : 0u) | (b.onlyRects ? 2u : 0u) | (b.clipped ? 4u : 0u) | (b.pixelRects ? 8u : 0u));
    if (!b.clipped) return header;
    const auto pair = [](int hi, int lo) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) | static_cast<std::uint32_t>(lo);
    };
    return mixHash(mixHash(header, pair(b.clip.x, b.clip.y)), pair(b.clip.w, b.clip.h));
}

bool RenderContext::writesOpaquely(const Batch& b) const {
    if (b.pixelRects) return true;
    if (b.texture) return false;
    if (!b.blended) return true;
    for (const SDL_Vertex& v : verticesOf(b))  // blending at full alpha gives the colour itself
        if (v.color.a != 255) return false;
    return true;
}

void RenderContext::restartTilesInside(int x0, int y0, int x1, int y1) {
    constexpr int kTile = TileDamage::kTile;
    const int w = surface_->w, h = surface_->h;
    // A tile is inside when its pixels within the surface are: the last column and row end at the surface's edge.
    const int c0 = (x0 + kTile - 1) / kTile, r0 = (y0 + kTile - 1) / kTile;
    const int c1 = x1 >= w ? damage_.columns() : x1 / kTile, r1 = y1 >= h ? damage_.rows() : y1 / kTile;
    for (int row = r0; row < r1; ++row)
        for (int c = c0; c < c1; ++c) damage_.restart(c, row);
}

void RenderContext::restartCoveredTiles(const Batch& b) {
    // A cover is looked for among batches of a few triangles (panels); a long batch (glyphs, shadows) hardly covers a tile.
    constexpr std::size_t kCoverTriangles = 16;
    constexpr int kTile = TileDamage::kTile;
    if (!writesOpaquely(b)) return;
    if (b.pixelRects) {
        for (const PixelRect& r : rectsOf(b))
            if (r.x1 - r.x0 >= kTile && r.y1 - r.y0 >= kTile) restartTilesInside(r.x0, r.y0, r.x1, r.y1);
        return;
    }
    const auto vertices = verticesOf(b);
    const auto indices = indicesOf(b);
    if (indices.size() / 3 > kCoverTriangles) return;
    const SDL_Rect reach = clipFor(b, surfaceArea());
    std::uint64_t key = mixHash(mixHash(batchHeader(b), (static_cast<std::uint64_t>(surface_->w) << 32) | static_cast<std::uint32_t>(surface_->h)),
                                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(reach.x)) << 32) | static_cast<std::uint32_t>(reach.y));
    key = mixHash(key, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(reach.w)) << 32) | static_cast<std::uint32_t>(reach.h));
    for (const int i : indices) {
        std::uint64_t words[3] = {};
        std::memcpy(words, &vertices[static_cast<std::size_t>(i)], sizeof(SDL_Vertex));
        key = mixHash(mixHash(mixHash(key, words[0]), words[1]), words[2]);
    }
    if (restartRememberedCover(key)) return;
    const auto firstTile = static_cast<std::uint32_t>(coverTiles_.size());
    const auto remember = [&] { covers_.push_back({key, firstTile, static_cast<std::uint32_t>(coverTiles_.size()) - firstTile}); };
    TriangleRows triangles[kCoverTriangles];
    int count = 0, bx0 = reach.x + reach.w, by0 = reach.y + reach.h, bx1 = -1, by1 = -1;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Vertex* v[3] = {&vertices[static_cast<std::size_t>(indices[t])], &vertices[static_cast<std::size_t>(indices[t + 1])],
                                  &vertices[static_cast<std::size_t>(indices[t + 2])]};
        TriangleRows& tri = triangles[count];
        if (!setUpTriangle(v, reach, tri)) continue;
        bx0 = std::min(bx0, tri.bx0), by0 = std::min(by0, tri.by0), bx1 = std::max(bx1, tri.bx1), by1 = std::max(by1, tri.by1);
        ++count;
    }
    if (count == 0) return remember();
    const int w = surface_->w, h = surface_->h;
    // The tiles whose pixels all lie in the triangles' box (a tile of the last column or row ends at the surface's edge).
    const int c0 = (bx0 + kTile - 1) / kTile, r0 = (by0 + kTile - 1) / kTile;
    const int c1 = bx1 + 1 >= w ? damage_.columns() : (bx1 + 1) / kTile, r1 = by1 + 1 >= h ? damage_.rows() : (by1 + 1) / kTile;
    if (c0 >= c1 || r0 >= r1) return remember();
    struct Span {
        int x0, x1;
    };
    Span spans[kCoverTriangles];
    for (int row = r0; row < r1; ++row) {
        coveredColumns_.assign(static_cast<std::size_t>(c1), 0);
        std::fill(coveredColumns_.begin() + c0, coveredColumns_.end(), 1);
        int left = c1 - c0;  // tiles of the row still covered in every pixel row so far
        for (int y = row * kTile; y < std::min(h, (row + 1) * kTile) && left > 0; ++y) {
            // This pixel row's spans, in order along the row, then merged where they meet.
            int n = 0;
            for (int k = 0; k < count; ++k) {
                Span s{};
                if (y < triangles[k].by0 || y > triangles[k].by1 || !rowSpan(triangles[k], y, s.x0, s.x1)) continue;
                int i = n++;
                for (; i > 0 && spans[i - 1].x0 > s.x0; --i) spans[i] = spans[i - 1];
                spans[i] = s;
            }
            int merged = 0;
            for (int i = 0; i < n; ++i) {
                if (merged > 0 && spans[i].x0 <= spans[merged - 1].x1 + 1) spans[merged - 1].x1 = std::max(spans[merged - 1].x1, spans[i].x1);
                else spans[merged++] = spans[i];
            }
            for (int c = c0; c < c1; ++c) {
                if (!coveredColumns_[static_cast<std::size_t>(c)]) continue;
                const int tx0 = c * kTile, tx1 = std::min(w, (c + 1) * kTile) - 1;
                bool inside = false;
                for (int i = 0; i < merged && !inside; ++i) inside = spans[i].x0 <= tx0 && tx1 <= spans[i].x1;
                if (!inside) coveredColumns_[static_cast<std::size_t>(c)] = 0, --left;
            }
        }
        for (int c = c0; c < c1; ++c) {
            if (!coveredColumns_[static_cast<std::size_t>(c)]) continue;
            damage_.restart(c, row);
            coverTiles_.push_back(static_cast<std::uint32_t>(row * damage_.columns() + c));
        }
    }
    remember();
}

bool RenderContext::restartRememberedCover(std::uint64_t key) {
    for (const Cover& cover : lastCovers_) {
        if (cover.key != key) continue;
        const auto first = static_cast<std::uint32_t>(coverTiles_.size());
        for (std::uint32_t k = cover.first; k < cover.first + cover.count; ++k) {
            const std::uint32_t tile = lastCoverTiles_[k];
            damage_.restart(static_cast<int>(tile % static_cast<std::uint32_t>(damage_.columns())),
                            static_cast<int>(tile / static_cast<std::uint32_t>(damage_.columns())));
            coverTiles_.push_back(tile);
        }
        covers_.push_back({key, first, cover.count});
        return true;
    }
    return false;
}

bool RenderContext::signBatch(Batch& b) {
    restartCoveredTiles(b);
    const std::uint64_t header = batchHeader(b);
    const auto vertices = verticesOf(b);
    const SDL_Rect reach = clipFor(b, surfaceArea());
    SDL_Rect bounds{0, 0, 0, 0};
    const auto touch = [&](SDL_Rect pixels, std::uint64_t hash) {
        pixels = intersection(pixels, reach);
        if (pixels.w <= 0 || pixels.h <= 0) return;
        damage_.touch(pixels, mixHash(header, hash));
        bounds = unionOf(bounds, pixels);
    };
    if (b.pixelRects) {
        // Rectangles in pixels, already cut to the clip and the surface: exactly the pixels each writes.
        int bx0 = reach.x + reach.w, by0 = reach.y + reach.h, bx1 = reach.x, by1 = reach.y;
        for (const PixelRect& r : rectsOf(b)) {
            damage_.touchInside({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}, mixHash(header, hashRect(r)));
            bx0 = std::min<int>(bx0, r.x0), by0 = std::min<int>(by0, r.y0), bx1 = std::max<int>(bx1, r.x1), by1 = std::max<int>(by1, r.y1);
        }
        b.bounds = bx0 < bx1 && by0 < by1 ? SDL_Rect{bx0, by0, bx1 - bx0, by1 - by0} : SDL_Rect{0, 0, 0, 0};
        return true;
    }
    if (b.onlyRects) {
        // Axis-aligned quads of one colour from quad(): the top-left and bottom-right corners say everything drawn.
        constexpr float kFar = 1e8f;
        b.bounds = {0, 0, 0, 0};
        if (reach.w <= 0 || reach.h <= 0) return true;  // clipped away
        int bx0 = reach.x + reach.w, by0 = reach.y + reach.h, bx1 = reach.x, by1 = reach.y;
        for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
            const SDL_Vertex* const corners[2] = {&vertices[q], &vertices[q + 2]};
            const float fx0 = std::min(corners[0]->position.x, corners[1]->position.x);
            const float fx1 = std::max(corners[0]->position.x, corners[1]->position.x);
            const float fy0 = std::min(corners[0]->position.y, corners[1]->position.y);
            const float fy1 = std::max(corners[0]->position.y, corners[1]->position.y);
            SDL_Rect pixels = reach;  // far away or not a number: anywhere
            if (fx0 >= -kFar && fx1 <= kFar && fy0 >= -kFar && fy1 <= kFar) {
                const int x0 = std::max(reach.x, floorToInt(fx0 - 0.5f) - 1), x1 = std::min(reach.x + reach.w, ceilToInt(fx1 - 0.5f) + 2);
                const int y0 = std::max(reach.y, floorToInt(fy0 - 0.5f) - 1), y1 = std::min(reach.y + reach.h, ceilToInt(fy1 - 0.5f) + 2);
                if (x0 >= x1 || y0 >= y1) continue;
                pixels = {x0, y0, x1 - x0, y1 - y0};
            }
            damage_.touchInside(pixels, mixHash(header, hashVertices(corners)));
            bx0 = std::min(bx0, pixels.x), by0 = std::min(by0, pixels.y);
            bx1 = std::max(bx1, pixels.x + pixels.w), by1 = std::max(by1, pixels.y + pixels.h);
        }
        b.bounds = bx0 < bx1 && by0 < by1 ? SDL_Rect{bx0, by0, bx1 - bx0, by1 - by0} : SDL_Rect{0, 0, 0, 0};
        return true;
    }
    if (b.quadsOnly) {
        for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
            const SDL_Vertex* const corners[4] = {&vertices[q], &vertices[q + 1], &vertices[q + 2], &vertices[q + 3]};
            touch(pixelBounds(corners), hashVertices(corners));
        }
        b.bounds = bounds;
        return true;
    }
    const auto indices = indicesOf(b);
    const int n = static_cast<int>(vertices.size());
    for (std::size_t t = 0; t + 2 < indices.size();) {
        const int k = indices[t];
        // A quad from quad(): its four corners in a row, hashed as one.
        if (t + 5 < indices.size() && k >= 0 && k + 3 < n && indices[t + 1] == k + 1 && indices[t + 2] == k + 2 &&
            indices[t + 3] == k && indices[t + 4] == k + 2 && indices[t + 5] == k + 3) {
            const auto* v = &vertices[static_cast<std::size_t>(k)];
            const SDL_Vertex* const corners[4] = {v, v + 1, v + 2, v + 3};
            touch(pixelBounds(corners), hashVertices(corners));
            t += 6;
            continue;
        }
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i0 >= n || i1 < 0 || i1 >= n || i2 < 0 || i2 >= n) return false;
        const SDL_Vertex* const corners[3] = {&vertices[static_cast<std::size_t>(i0)], &vertices[static_cast<std::size_t>(i1)],
                                              &vertices[static_cast<std::size_t>(i2)]};
        touch(pixelBounds(corners), hashVertices(corners));
        t += 3;
    }
    b.bounds = bounds;
    return true;
}

void RenderContext::drawRecordedFrame() {
    if (!recording_) return;
    drawBatch();
    if (batches_.empty()) return;
    damage_.begin(surface_->w, surface_->h);
    bool whole = lastTexturesGone();
    for (Batch& b : batches_) {
        if (b.clears) {
            damage_.clearAll(b.clearValue);
            continue;
        }
        if (b.texture && frameTextures_[b.textureSlot].alive.expired()) {
            whole = true;  // the texture went before the frame was drawn: its batch draws nothing
            b.bounds = {0, 0, 0, 0};
            continue;
        }
        if (drawsDirectly(b) && signBatch(b)) continue;
        whole = true;  // SDL draws it, and only whole
        b.bounds = surfaceArea();
    }
    if (whole) damage_.invalidate();
    damage_.finish(redraw_);
    lastRedrawnPixels_ = 0;
    for (const SDL_Rect& area : redraw_) {
        lastRedrawnPixels_ += static_cast<long long>(area.w) * area.h;
        std::optional<Uint32> pendingClear;
        for (const Batch& b : batches_) {
            if (b.clears) {
                pendingClear = b.clearValue;
                continue;
            }
            if (overlaps(b.bounds, area)) drawBatchIn(b, area, pendingClear);
        }
        if (pendingClear) writeClear(*pendingClear, area);
    }
    lastTextures_.swap(frameTextures_);
    frameTextures_.clear();
    lastCovers_.swap(covers_);
    lastCoverTiles_.swap(coverTiles_);
    covers_.clear();
    coverTiles_.clear();
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    rects_.clear();
    batchVertex0_ = batchIndex0_ = batchRect0_ = 0;
}

void RenderContext::endFrame() {
    flush();
    drawRecordedFrame();
    textures_.dropDead();
}

std::optional<RgbaImage> RenderContext::readPixels(std::string* error) {
    flush();
    drawRecordedFrame();
    SDL_RenderFlush(renderer_);
    RgbaImage image;
    image.width = width();
    image.height = height();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (image.pixels.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
        if (error) *error = std::string("cannot read pixels: ") + SDL_GetError();
        return std::nullopt;
    }
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        if (a == 255) continue;
        if (a == 0) {  // fully transparent reads as transparent black, whatever colour was blended in
            image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const unsigned v = (image.pixels[i + k] * 255u + a / 2) / a;
            image.pixels[i + k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
    return image;
}

}  // namespace engine
