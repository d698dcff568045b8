/*
 * Builds textures through one check: fromPixels and fromPng both end in fromImage, which refuses
 * an invalid image and gives them its default linear filter.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(RgbaImage image, Filter filter) : image_(std::move(image)), filter_(filter) {}

std::shared_ptr<Texture> Texture::fromImage(RgbaImage image, Filter filter) {
    if (!image.valid()) return nullptr;
    return std::make_shared<Texture>(std::move(image), filter);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return fromImage(RgbaImage{width, height, std::move(rgba)});
}

std::shared_ptr<Texture> Texture::fromPng(std::span<const std::uint8_t> bytes, std::string* error) {
    auto image = Png::decode(bytes, error);
    if (!image) return nullptr;
    return fromImage(std::move(*image));
}

// The alive token stays the same, so a context sees a texture it knows with a newer version and
// can refill its copy.
void Texture::setImage(RgbaImage image) {
    image_ = std::move(image);
    markChanged();
}

std::optional<std::vector<std::uint8_t>> Texture::toPng(std::string* error) const { return Png::encode(image_, error); }

}  // namespace engine
