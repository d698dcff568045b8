// Draws a scene's frame: every camera, then the screen-space overlays.
//
// Cameras are drawn lower depth first, each into its own target (a render
// target, or the screen). Then the scene's overlays (the UI canvas) and the
// renderer's own overlay (drawn over every scene) paint on the screen with a
// Painter. The App calls render(scene) once a frame and then device.present().
//
// While no camera draws on the screen but the world holds sprites (a loading
// screen covering an art that is being built), the frames make the memory the
// first view of every sprite will need ready ahead, a slice a frame, once the
// world has stopped growing: that frame then draws instead of waiting for the
// system to map new pages (16 bytes a sprite: its kept rectangle and sort key,
// about 250 page faults for an art of 65,536 blocks, 0.5 to 1 ms of that frame).
#pragma once
#include <cstddef>
#include <functional>

#include "engine/render/CameraPass.h"

namespace engine {

class Graphics;
class Painter;
class RenderContext;
class RenderDevice;
class RenderWorld;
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

    // New memory a frame may make ready ahead of the first view of a whole world.
    static constexpr std::size_t kWarmBytesPerFrame = std::size_t{1} << 20;

private:
    // Makes memory ready for the first view of every sprite of a world no camera shows yet, once it stops growing.
    void warmWholeView(const RenderWorld& world, RenderContext& screen);

    Graphics& graphics_;
    RenderDevice& device_;
    FrameStats stats_;
    std::size_t lastSprites_ = 0;  // the world's sprite slots at the last frame that drew no camera on the screen
};

}  // namespace engine
