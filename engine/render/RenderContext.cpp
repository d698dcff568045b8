#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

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
    flush();
    const Color premultiplied{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    const SDL_Color c = toSdlColor(premultiplied);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void RenderContext::setClip(const std::optional<SDL_Rect>& clip) {
    flush();
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void RenderContext::use(const Texture* texture, bool blended) {
    if (texture == texture_ && blended == blended_) return;
    flush();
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
    if (indices_.empty()) return;
    const bool onlyRects = onlyRects_;
    onlyRects_ = true;
    const bool direct = surface_ && onlyRects && (texture_ ? blendTexturedRectsDirectly() : !blended_ && fillRectsDirectly());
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

bool RenderContext::fillRectsDirectly() {
    if (surface_->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface_)) return false;
    // SDL may still hold queued commands for this surface; they must land first.
    SDL_RenderFlush(renderer_);
    const SDL_Rect clip = surfaceClip();
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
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
        const Uint32 value = SDL_MapRGBA(surface_->format, tl.color.r, tl.color.g, tl.color.b, tl.color.a);
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch);
            std::fill(row + x0, row + x1, value);
        }
    }
    ++drawCalls_;
    return true;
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
        const unsigned cr = tl.color.r, cg = tl.color.g, cb = tl.color.b, ca = tl.color.a;
        for (int y = y0; y < y1; ++y) {
            const float v = tl.tex_coord.y + (static_cast<float>(y) + 0.5f - fy0) * dv;
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            const std::uint8_t* texRow = image.pixels.data() + static_cast<std::size_t>(ty) * tw * 4;
            std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            for (int x = x0; x < x1; ++x) {
                const float u = tl.tex_coord.x + (static_cast<float>(x) + 0.5f - fx0) * du;
                const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
                const std::uint8_t* t = texRow + tx * 4;
                const unsigned a = t[3] * ca / 255;
                if (a == 0) continue;
                std::uint8_t* d = row + x * 4;
                const unsigned keep = 255 - a;
                // Premultiplied "over": the surface holds colour times alpha.
                d[0] = static_cast<std::uint8_t>((t[0] * cr / 255 * a + d[0] * keep + 127) / 255);
                d[1] = static_cast<std::uint8_t>((t[1] * cg / 255 * a + d[1] * keep + 127) / 255);
                d[2] = static_cast<std::uint8_t>((t[2] * cb / 255 * a + d[2] * keep + 127) / 255);
                d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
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
