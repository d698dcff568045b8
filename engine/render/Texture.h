// Textures: RGBA8 images that sprites and text draw from.
//
// A texture keeps its pixels in memory (rows top first) and is uploaded to a
// drawing context only when first drawn there; each change of the pixels bumps
// a version so contexts upload it again. Textures are shared by the sprites
// that use them, so they always live in a shared_ptr (use the create
// functions). A texture never refers to an SDL object itself: every drawing
// context keeps its own uploaded copy, keyed by the texture and checked
// against the texture's alive token, so textures and contexts may be
// destroyed in any order.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Png.h"

namespace engine {

class Texture {
public:
    enum class Filter { Nearest, Linear };

    // A texture holding these pixels; null when the image is malformed.
    static std::shared_ptr<Texture> fromImage(RgbaImage image, Filter filter = Filter::Linear);
    // A texture of raw RGBA8 pixels (width * height * 4 bytes, top row first); null when the sizes disagree.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A texture decoded from PNG bytes; null (and a message) when they are not a readable PNG.
    static std::shared_ptr<Texture> fromPng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    explicit Texture(RgbaImage image, Filter filter);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const RgbaImage& image() const { return image_; }
    Filter filter() const { return filter_; }

    // Replaces the pixels (same or new size); contexts upload them again.
    void setImage(RgbaImage image);
    // Gives write access to the pixels; call markChanged() afterwards.
    std::vector<std::uint8_t>& editPixels() { return image_.pixels; }
    void markChanged() { ++version_; }

    // Encodes the pixels as PNG bytes.
    std::optional<std::vector<std::uint8_t>> toPng(std::string* error = nullptr) const;

    std::uint64_t version() const { return version_; }
    // Expires when the texture is destroyed (contexts drop their copies then).
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    RgbaImage image_;
    Filter filter_;
    std::uint64_t version_ = 1;
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
