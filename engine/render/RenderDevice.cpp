/*
 * Builds the screen's SDL objects in order and ties their lifetimes together. Both creation paths
 * keep each handle in a local owner and pass the set to the constructor only once all steps have
 * succeeded, so an early return frees what was already made. After that, drawing goes through the
 * context, present() ends the frame, and pixel reads go to the same context.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

// Holds one count on SDL's video subsystem and gives it back on destruction; copying is barred
// because a copy would give it back twice.
struct RenderDevice::VideoSession {
    VideoSession() = default;
    ~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
};

// The context borrows raw pointers from surface_ and renderer_, so it relies on being declared,
// and therefore initialised, after them.
RenderDevice::RenderDevice(Key, std::unique_ptr<VideoSession> video, SdlWindow window, SdlSurface surface, SdlRenderer renderer)
    : video_(std::move(video)),
      window_(std::move(window)),
      surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      context_(std::make_unique<RenderContext>(renderer_.get(), surface_.get(), RenderContext::Redraw::Changes)) {}

RenderDevice::~RenderDevice() {
    // Textures uploaded to the renderer go first, then the renderer, its surface or window, then SDL video.
    context_.reset();
    renderer_.reset();
    surface_.reset();
    // video_ is not reset here: it is destroyed with the members after this body, so SDL video
    // quits once the window is gone.
    window_.reset();
}

RenderDevice::Created RenderDevice::createWindow(std::string_view title, int w, int h) {
    if (w <= 0 || h <= 0) return {nullptr, "window size must be positive"};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {nullptr, std::string("no display available: ") + SDL_GetError()};
    // Made only after the init succeeded, so the failure returns below balance it and the one
    // above does not.
    auto video = std::make_unique<VideoSession>();
    // A string_view need not end in a null character, which SDL needs.
    const std::string name(title);
    SdlWindow window(SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return {nullptr, std::string("cannot open a window: ") + SDL_GetError()};
    SdlRenderer renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return {nullptr, std::string("cannot create a renderer: ") + SDL_GetError()};
    return {std::make_unique<RenderDevice>(Key{}, std::move(video), std::move(window), nullptr, std::move(renderer)), {}};
}

RenderDevice::Created RenderDevice::createHeadless(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return {nullptr, "screen size must be between 1 and 16384 pixels"};
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return {nullptr, std::string("cannot allocate the screen surface: ") + SDL_GetError()};
    // The renderer draws straight into the surface's memory, so the surface has to outlive it.
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return {nullptr, std::string("cannot create the software renderer: ") + SDL_GetError()};
    return {std::make_unique<RenderDevice>(Key{}, nullptr, nullptr, std::move(surface), std::move(renderer)), {}};
}

// Only widths are compared: 1600 output pixels across an 800-point window give 2. A width still 0
// after the queries gives 1 rather than a division by zero.
float RenderDevice::pixelsPerPoint() const {
    if (!window_) return 1.0f;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

std::string RenderDevice::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void RenderDevice::present() {
    context_->endFrame();
    SDL_RenderPresent(renderer_.get());
}

std::optional<RgbaImage> RenderDevice::readPixels(std::string* error) { return context_->readPixels(error); }

bool RenderDevice::screenshot(const std::string& path, std::string* error) {
    // Must run before present(); if the read fails, no file is written.
    auto image = readPixels(error);
    return image && Png::writeFile(path, *image, error);
}

}  // namespace engine
