// The screen: an SDL2 window, or a surface in memory for headless runs.
//
// A window is resizable and high-DPI aware and gets an accelerated renderer
// with vsync where the system has one, SDL's software renderer otherwise.
// Headless runs create SDL's software renderer on a memory surface without
// initialising SDL video, so they need no display; everything is drawn by the
// same code in both cases (RenderContext). Creation never throws: a missing
// display comes back as an error message.
//
// Reading the screen (readPixels, screenshot) reads what was drawn since the
// last present(): call it after drawing a frame and before present().
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class RenderDevice {
public:
    struct Created {
        std::unique_ptr<RenderDevice> device;  // null on failure
        std::string error;                     // why, on failure
    };

    // Opens a window of w x h points; fails with a message when there is no display.
    static Created createWindow(std::string_view title, int w, int h);
    // Makes a w x h pixel surface in memory; needs no display.
    static Created createHeadless(int w, int h);

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool headless() const { return !window_; }
    // Screen size in pixels (on a high-DPI window, more than its size in points).
    int width() const { return context_->width(); }
    int height() const { return context_->height(); }
    Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Pixels per window point (1 unless high-DPI); mouse and touch positions in points times this give pixels.
    float pixelsPerPoint() const;
    // The SDL window (null when headless).
    SDL_Window* window() const { return window_.get(); }
    // Name of the SDL renderer in use ("software", "opengl", ...).
    std::string rendererName() const;

    RenderContext& context() { return *context_; }

    // Shows the frame drawn since the last present (a window); headless: finishes the frame.
    void present();
    // The frame drawn so far, RGBA8, rows top first.
    std::optional<RgbaImage> readPixels(std::string* error = nullptr);
    // Writes the frame drawn so far as a PNG file; false (and a message) on failure.
    bool screenshot(const std::string& path, std::string* error = nullptr);

private:
    struct VideoSession;  // SDL video initialised while a window exists
    struct Key {};

public:
    RenderDevice(Key, std::unique_ptr<VideoSession> video, SdlWindow window, SdlSurface surface, SdlRenderer renderer);

private:
    std::unique_ptr<VideoSession> video_;
    SdlWindow window_;
    SdlSurface surface_;
    SdlRenderer renderer_;
    std::unique_ptr<RenderContext> context_;
};

}  // namespace engine
