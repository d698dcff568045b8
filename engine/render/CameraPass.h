// Draws one camera's view of a RenderWorld into a drawing context.
//
// The frame loop of the renderer. It asks the world's grid for the sprites and
// texts whose world box touches the view (so the cost follows what is on
// screen, not the size of the scene), then skips layers outside the camera's
// culling mask and text smaller than
// kMinTextPixels on screen (block numbers zoomed far out could not be read).
// What is left is drawn in sorting order, sprites before texts within one
// order, in registration order otherwise, batched by texture: a screen of
// solid blocks and their numbers is two draw calls. All scratch storage lives
// here and keeps its capacity, so a frame allocates nothing once warm.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/WarmBuffer.h"

namespace engine {

class Camera;
class Font;
class RenderContext;
class RenderWorld;

class CameraPass {
public:
    static constexpr float kMinTextPixels = 4.0f;

    struct Stats {
        int sprites = 0;  // drawn in the last pass
        int texts = 0;
    };

    // Clears (if the camera clears) and draws what the camera sees; the world and font may be null.
    void draw(const Camera& camera, RenderWorld* world, Font* font, RenderContext& context);
    const Stats& stats() const { return stats_; }
    // Makes the sort keys of a view of all the world's sprites ready ahead, and the context's buffers for
    // drawing them, writing at most `budgetBytes` of new memory (reduced by what it wrote).
    void warm(const RenderWorld& world, RenderContext& context, std::size_t& budgetBytes);

private:
    std::vector<std::uint64_t> keys_;
    WarmBuffer<std::uint64_t> warmKeys_;  // keys_ at the size of a view of every sprite, made ready ahead
    Stats stats_;
};

}  // namespace engine
