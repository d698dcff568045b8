// An off-screen picture of W x H pixels that a camera can draw into.
//
// Each target has its own memory surface and SDL software renderer, so a
// capture works the same with a window, headless, or in a test without either,
// and never disturbs the frame on screen. A new target is transparent black
// (0, 0, 0, 0) everywhere.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Png.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class RenderTarget {
public:
    static constexpr int kMaxSide = 8192;

    // A transparent target; null (and a message) for a size outside 1..kMaxSide or when memory runs out.
    static std::shared_ptr<RenderTarget> create(int width, int height, std::string* error = nullptr);

private:
    struct Key {};

public:
    RenderTarget(Key, SdlSurface surface, SdlRenderer renderer);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    RenderContext& context() { return *context_; }

    // The pixels, RGBA8, rows top first.
    std::optional<RgbaImage> readPixels(std::string* error = nullptr);
    // The pixels as PNG bytes.
    std::optional<std::vector<std::uint8_t>> encodePng(std::string* error = nullptr,
                                                       PngEffort effort = PngEffort::Smallest);
    // Writes the pixels as a PNG file, replacing any file there.
    bool writePng(const std::string& path, std::string* error = nullptr);

private:
    SdlSurface surface_;
    SdlRenderer renderer_;
    std::unique_ptr<RenderContext> context_;
};

}  // namespace engine
