#include "engine/render/RenderContext.h"

#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface), textures_(renderer) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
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
    if (writesRowsDirectly()) {  // written with the next batch, or on its own at the next flush
        pendingClear_ = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
        return;
    }
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void RenderContext::setClip(const std::optional<SDL_Rect>& clip) {
    drawBatch();
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void RenderContext::use(const Texture* texture, bool blended) {
    if (texture == texture_ && blended == blended_) return;
    drawBatch();
    texture_ = texture;
    blended_ = blended;
}

void RenderContext::quad(const SDL_Vertex& tl, const SDL_Vertex& tr, const SDL_Vertex& br, const SDL_Vertex& bl) {
    const int base = static_cast<int>(vertices_.size());
    onlyRects_ = onlyRects_ && tl.position.y == tr.position.y && bl.position.y == br.position.y && tl.position.x == bl.position.x &&
                 tr.position.x == br.position.x && sameColor(tl.color, tr.color) && sameColor(tl.color, br.color) &&
                 sameColor(tl.color, bl.color);
    vertices_.push_back(tl);
    vertices_.push_back(tr);
    vertices_.push_back(br);
    vertices_.push_back(bl);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

void RenderContext::triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    const int base = static_cast<int>(vertices_.size());
    onlyRects_ = false;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
}

void RenderContext::flush() {
    drawBatch();
    writePendingClear();
}

bool RenderContext::writesRowsDirectly() const {
    return surface_ && surface_->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface_);
}

void RenderContext::writePendingClear() {
    if (!pendingClear_) return;
    const Uint32 value = *pendingClear_;
    pendingClear_.reset();
    SDL_RenderFlush(renderer_);
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < surface_->h; ++y)
        PixelSpans::fill(reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch), surface_->w, value);
}

void RenderContext::drawBatch() {
    if (indices_.empty()) return;
    const bool onlyRects = onlyRects_;
    onlyRects_ = true;
    if (pendingClear_ && onlyRects && !texture_ && !blended_) {
        fillRectsOverClear();
        vertices_.clear();
        indices_.clear();
        return;
    }
    writePendingClear();
    const bool direct = surface_ && (onlyRects ? (texture_ ? blendTexturedRectsDirectly()
                                                            : (!blended_ && fillRectsDirectly()) || drawTrianglesDirectly())
                                               : drawTrianglesDirectly());
    if (direct) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    SDL_Texture* sdlTexture = texture_ ? textures_.get(*texture_) : nullptr;
    if (texture_ && !sdlTexture) {  // SDL refused the upload: draw nothing rather than white boxes
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (!sdlTexture) SDL_SetRenderDrawBlendMode(renderer_, blended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void RenderContext::collectPixelRects() {
    const SDL_Rect clip = surfaceClip();
    rowWriter_.clear();
    for (std::size_t q = 0; q + 3 < vertices_.size(); q += 4) {
        const SDL_Vertex& tl = vertices_[q];
        const SDL_Vertex& br = vertices_[q + 2];
        // Pixels whose centres lie inside [x0, x1) x [y0, y1).
        const float fx0 = std::min(tl.position.x, br.position.x), fx1 = std::max(tl.position.x, br.position.x);
        const float fy0 = std::min(tl.position.y, br.position.y), fy1 = std::max(tl.position.y, br.position.y);
        const int x0 = std::max(clip.x, static_cast<int>(std::ceil(fx0 - 0.5f)));
        const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(fx1 - 0.5f)));
        const int y0 = std::max(clip.y, static_cast<int>(std::ceil(fy0 - 0.5f)));
        const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(fy1 - 0.5f)));
        if (x0 >= x1 || y0 >= y1) continue;
        rowWriter_.add({x0, x1, y0, y1, SDL_MapRGBA(surface_->format, tl.color.r, tl.color.g, tl.color.b, tl.color.a)});
    }
}

bool RenderContext::fillRectsDirectly() {
    if (!writesRowsDirectly()) return false;
    // SDL may still hold queued commands for this surface; they must land first.
    SDL_RenderFlush(renderer_);
    collectPixelRects();
    rowWriter_.fill(pixelRows());
    ++drawCalls_;
    return true;
}

void RenderContext::fillRectsOverClear() {
    const Uint32 clearValue = *pendingClear_;
    pendingClear_.reset();
    SDL_RenderFlush(renderer_);
    collectPixelRects();
    rowWriter_.fillOver(pixelRows(), clearValue);
    ++drawCalls_;
}

PixelRows RenderContext::pixelRows() const {
    return {static_cast<std::uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
}

SDL_Rect RenderContext::surfaceClip() const {
    SDL_Rect clip{0, 0, surface_->w, surface_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer_, &set);
        SDL_IntersectRect(&clip, &set, &clip);
    }
    return clip;
}

bool RenderContext::blendTexturedRectsDirectly() {
    if (surface_->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface_)) return false;
    const RgbaImage& image = texture_->image();
    if (!image.valid()) return false;
    SDL_RenderFlush(renderer_);
    const SDL_Rect clip = surfaceClip();
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    const int tw = image.width, th = image.height;
    for (std::size_t q = 0; q + 3 < vertices_.size(); q += 4) {
        const SDL_Vertex& tl = vertices_[q];
        const SDL_Vertex& br = vertices_[q + 2];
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
        for (int y = y0; y < y1; ++y) {
            const float v = tl.tex_coord.y + (static_cast<float>(y) + 0.5f - fy0) * dv;
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            const std::uint8_t* texRow = image.pixels.data() + static_cast<std::size_t>(ty) * tw * 4;
            std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            PixelSpans::blendTexels(row + x0 * 4, texRow, texelColumns_.data(), x1 - x0, tl.color);
        }
    }
    ++drawCalls_;
    return true;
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

// The colour of pixel centres x0..x1 on row centre yc, four pixels at a time, into `shade` (and `columns`
// counting its pixels): the same float operations as the per-pixel formula, so the same bytes.
void shadeSpan(std::vector<std::uint8_t>& shade, std::vector<int>& columns, const Edge (&edges)[3], const float (&norm)[3],
               const Attributes (&at)[3], const ChannelMix (&channels)[4], int x0, int x1, float yc) {
    const int count = x1 - x0 + 1;
    shade.resize(static_cast<std::size_t>(count + 3) * 4);
    for (int i = static_cast<int>(columns.size()); i < count; ++i) columns.push_back(i * 4);
    const float by0 = edges[0].b * yc, by1 = edges[1].b * yc;
    for (int i = 0; i < count; i += 4) {
        const float x = static_cast<float>(x0 + i);
        const F4 xc = F4{x, x + 1, x + 2, x + 3} + 0.5f;
        const F4 w0 = (edges[0].a * xc + by0 + edges[0].c) / norm[0], w1 = (edges[1].a * xc + by1 + edges[1].c) / norm[1];
        const F4 w2 = 1 - w0 - w1;
        std::uint8_t* out = shade.data() + static_cast<std::size_t>(i) * 4;
        for (int k = 0; k < 4; ++k) {
            const ChannelMix& c = channels[k];
            if (!c.varies) {
                for (int p = 0; p < 4; ++p) out[p * 4 + k] = static_cast<std::uint8_t>(c.value);
                continue;
            }
            const F4 v = at[0].*c.attribute * w0 + at[1].*c.attribute * w1 + at[2].*c.attribute * w2;
            for (int p = 0; p < 4; ++p) out[p * 4 + k] = toByte(v[p]);
        }
    }
}

}  // namespace

bool RenderContext::drawTrianglesDirectly() {
    if (surface_->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface_)) return false;
    const RgbaImage* image = texture_ ? &texture_->image() : nullptr;
    if (image && !image->valid()) return false;
    for (int i : indices_)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) return false;
    SDL_RenderFlush(renderer_);
    const SDL_Rect clip = surfaceClip();
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const SDL_Vertex* v[3] = {&vertices_[static_cast<std::size_t>(indices_[t])],
                                  &vertices_[static_cast<std::size_t>(indices_[t + 1])],
                                  &vertices_[static_cast<std::size_t>(indices_[t + 2])]};
        const SDL_FPoint p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position;
        const Edge edges[3] = {edgeThrough(p1, p2, p0), edgeThrough(p2, p0, p1), edgeThrough(p0, p1, p2)};
        // Weight of vertex k at a point: edge k (opposite it) there over edge k at the vertex.
        float norm[3];
        bool degenerate = false;
        for (int k = 0; k < 3; ++k) {
            norm[k] = edges[k].at(v[k]->position.x, v[k]->position.y);
            degenerate = degenerate || !(norm[k] > 0);
        }
        if (degenerate) continue;
        const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
        const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
        const int bx0 = std::max(clip.x, static_cast<int>(std::floor(minX - 0.5f)));
        const int bx1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(maxX - 0.5f)));
        const int by0 = std::max(clip.y, static_cast<int>(std::floor(minY - 0.5f)));
        const int by1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY - 0.5f)));
        if (bx0 > bx1 || by0 > by1) continue;
        const Attributes at[3] = {attributesOf(*v[0]), attributesOf(*v[1]), attributesOf(*v[2])};
        const bool flat = !image && sameColor(v[0]->color, v[1]->color) && sameColor(v[0]->color, v[2]->color);
        // A colour channel equal at the three corners is that byte everywhere (the weights sum to one), so only
        // the channels that change are interpolated: a shadow's rim fades its alpha alone.
        const ChannelMix channels[4] = {channelMix(*v[0], *v[1], *v[2], &SDL_Color::r, &Attributes::r),
                                        channelMix(*v[0], *v[1], *v[2], &SDL_Color::g, &Attributes::g),
                                        channelMix(*v[0], *v[1], *v[2], &SDL_Color::b, &Attributes::b),
                                        channelMix(*v[0], *v[1], *v[2], &SDL_Color::a, &Attributes::a)};
        const auto inside = [&](int x, float yc) {
            const float xc = static_cast<float>(x) + 0.5f;
            return edges[0].covers(xc, yc) && edges[1].covers(xc, yc) && edges[2].covers(xc, yc);
        };
        for (int y = by0; y <= by1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            // The span of centres inside, from the edge crossings, then settled by the exact test.
            float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1) + 1;
            bool empty = false;
            for (const Edge& e : edges) {
                if (e.a == 0) {
                    empty = empty || !e.covers(0, yc);
                    continue;
                }
                const float cross = -(e.b * yc + e.c) / e.a;
                if (e.a > 0) lo = std::max(lo, cross);
                else hi = std::min(hi, cross);
            }
            if (empty || lo > hi + 1) continue;
            int x0 = std::max(bx0, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
            int x1 = std::min(bx1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
            while (x0 <= x1 && !inside(x0, yc)) ++x0;
            while (x1 >= x0 && !inside(x1, yc)) --x1;
            if (x0 > x1) continue;
            std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            if (flat) {
                const SDL_Color c = v[0]->color;
                if (!blended_ || c.a == 255)
                    PixelSpans::fill(reinterpret_cast<Uint32*>(row) + x0, x1 - x0 + 1, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
                else if (c.a != 0)
                    PixelSpans::blend(row + x0 * 4, x1 - x0 + 1, c);
                continue;
            }
            if (!image) {
                shadeSpan(shade_, spanColumns_, edges, norm, at, channels, x0, x1, yc);
                if (blended_) PixelSpans::blendTexels(row + x0 * 4, shade_.data(), spanColumns_.data(), x1 - x0 + 1, kWhite);
                else std::memcpy(row + x0 * 4, shade_.data(), static_cast<std::size_t>(x1 - x0 + 1) * 4);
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
                if (!blended_) {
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
    ++drawCalls_;
    return true;
}

void RenderContext::endFrame() {
    flush();
    textures_.dropDead();
}

std::optional<RgbaImage> RenderContext::readPixels(std::string* error) {
    flush();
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
