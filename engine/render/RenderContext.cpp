#include "engine/render/RenderContext.h"

namespace engine {

RenderContext::RenderContext(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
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
    vertices_.push_back(tl);
    vertices_.push_back(tr);
    vertices_.push_back(br);
    vertices_.push_back(bl);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

void RenderContext::triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
}

void RenderContext::flush() {
    if (indices_.empty()) return;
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
