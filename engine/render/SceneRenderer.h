// Draws a scene's frame: every camera, then the screen-space overlays.
//
// Cameras are drawn lower depth first, each into its own target (a render
// target, or the screen). Then the scene's overlays (the UI canvas) and the
// renderer's own overlay (drawn over every scene) paint on the screen with a
// Painter. The App calls render(scene) once a frame and then device.present().
#pragma once
#include <functional>

#include "engine/render/CameraPass.h"

namespace engine {

class Graphics;
class Painter;
class RenderDevice;
class Scene;

class SceneRenderer {
public:
    struct FrameStats {
        int cameras = 0;
        int sprites = 0;
        int texts = 0;
        int drawCalls = 0;  // on the screen
    };

    SceneRenderer(Graphics& graphics, RenderDevice& device);

    // Draws the scene's frame on the device (call device.present() afterwards).
    void render(Scene& scene);
    const FrameStats& stats() const { return stats_; }

    // Drawn after the scene's own overlays, on every scene (adverts, debugging aids).
    std::function<void(Painter&)> overlay;

private:
    Graphics& graphics_;
    RenderDevice& device_;
    FrameStats stats_;
};

}  // namespace engine
