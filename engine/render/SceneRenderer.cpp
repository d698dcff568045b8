/*
 * Draws one scene as one frame: the render world is brought up to date, its cameras draw through
 * the shared camera pass, and the overlays are painted on the screen last. The world is looked up
 * through Graphics on each call and may be null; then the screen is cleared and only the
 * renderer's own overlay can still paint. The counts gathered on the way replace those of the
 * frame before.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"

namespace engine {

SceneRenderer::SceneRenderer(Graphics& graphics, RenderDevice& device) : graphics_(graphics), device_(device) {
    graphics_.setScreenSize(device_.size());
}

void SceneRenderer::render(Scene& scene) {
    stats_ = {};
    RenderContext& screen = device_.context();
    screen.resetStats();
    graphics_.setScreenSize(device_.size());
    RenderWorld* world = graphics_.findWorld(scene);
    CameraPass& pass = graphics_.cameraPass();
    bool screenDrawn = false;
    if (world) {
        world->refresh(scene, graphics_.font());  // also with no camera, so the scene's list of moved objects stays short
        for (Camera* camera : world->camerasByDepth()) {
            RenderContext& context = camera->target() ? camera->target()->context() : screen;
            pass.draw(*camera, world, graphics_.font(), context);
            // The screen's context is left open here, because the overlays below still paint on
            // it.
            if (&context != &screen) context.endFrame();
            else screenDrawn = true;
            ++stats_.cameras;
            stats_.sprites += pass.stats().sprites;
            stats_.texts += pass.stats().texts;
        }
    }
    if (!screenDrawn) screen.clear({0, 0, 0, 1});  // no camera on screen: a black frame, not last frame's leftovers
    if (world && !screenDrawn) warmWholeView(*world, screen);
    Painter painter(screen, graphics_.font());
    if (world)
        for (const RenderWorld::Overlay& o : world->overlays()) o.draw(painter);
    if (overlay) overlay(painter);
    painter.flush();
    stats_.drawCalls = screen.drawCalls();
}

void SceneRenderer::warmWholeView(const RenderWorld& world, RenderContext& screen) {
    const std::size_t sprites = world.sprites().size();
    // With 0, 500, 900 and 900 sprites on successive calls only the fourth goes on to warm: the
    // count has to repeat and must not be zero.
    const bool settled = sprites == lastSprites_;  // while the world still grows the sizes are not known
    lastSprites_ = sprites;
    if (!settled || sprites == 0) return;
    std::size_t budget = kWarmBytesPerFrame;
    graphics_.cameraPass().warm(world, screen, budget);
}

}  // namespace engine
