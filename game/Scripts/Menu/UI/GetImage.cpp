/*
 * Measures the texture and passes that full region to the sprite factory.
 */
#include "Scripts/Menu/UI/GetImage.h"

std::optional<engine::Sprite> GetImage::Get(std::shared_ptr<const engine::Texture> texture) {
    if (!texture) return std::nullopt;
    // The size is read here because the next line moves `texture` away.
    const engine::Rect2 whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::fromRegion(std::move(texture), whole, {0.5f, 0.5f});
}
