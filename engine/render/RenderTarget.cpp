/*
 * Pairs a memory surface with its own software renderer and context, and hands them out as a
 * shared target. Creation reports failure through a null pointer and the optional message, and the
 * reading methods all start from readPixels.
 */
#include "engine/render/RenderTarget.h"

namespace engine {

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        if (error) *error = "render target size must be between 1 and " + std::to_string(kMaxSide) + " pixels";
        return nullptr;
    }
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SdlRenderer renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    // A failed surface leaves the renderer null too, so this one test covers both steps.
    if (!renderer) {
        if (error) *error = std::string("cannot create a render target: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_shared<RenderTarget>(Key{}, std::move(surface), std::move(renderer));
}

RenderTarget::RenderTarget(Key, SdlSurface surface, SdlRenderer renderer)
    : surface_(std::move(surface)), renderer_(std::move(renderer)), context_(std::make_unique<RenderContext>(renderer_.get(), surface_.get())) {
    context_->clear({0, 0, 0, 0});
}

RenderTarget::~RenderTarget() {
    // The context borrows the renderer, so it goes first; surface_ is freed after this body, when
    // nothing draws into it any more.
    context_.reset();
    renderer_.reset();
}

std::optional<RgbaImage> RenderTarget::readPixels(std::string* error) { return context_->readPixels(error); }

std::optional<std::vector<std::uint8_t>> RenderTarget::encodePng(std::string* error, PngEffort effort) {
    auto image = readPixels(error);
    if (!image) return std::nullopt;
    return Png::encode(*image, error, effort);
}

bool RenderTarget::writePng(const std::string& path, std::string* error) {
    auto image = readPixels(error);
    // The write is skipped when the read failed, leaving a file already at the path as it was.
    return image && Png::writeFile(path, *image, error);
}

}  // namespace engine
